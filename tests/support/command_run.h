// The real binary run with arguments in the current folder, its standard
// input empty and its standard output kept, or both on a terminal; its
// standard error kept; nothing is created in the folder to keep them.
#pragma once

#include <string>
#include <vector>

namespace qv::testing {

struct CommandRun {
  int status = -1;  // exit status, 128 + n after signal n
  std::string out, err;
};

// Runs the program with `args` after its name. Standard input and output go
// to `terminal` when it is given (a pseudo-terminal's slave). A run that
// does not end within 20 seconds is killed (and fails the test).
CommandRun run_command(const std::vector<std::string>& args, int terminal = -1);

}  // namespace qv::testing
