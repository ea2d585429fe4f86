// The path of the program's binary as the tests start it.
#pragma once

namespace qv::testing {

// The built binary, or, once open_binary_to_all_users() has been called, a
// copy of it that every user can run.
const char* program_binary();

// Makes program_binary() a copy in a folder of its own under the temporary
// folder, open to every user: a build inside a private folder (a checkout
// under a folder of mode 0700) is out of reach of a user without
// privileges. The copy is made once per test process and removed at its
// end.
void open_binary_to_all_users();

}  // namespace qv::testing
