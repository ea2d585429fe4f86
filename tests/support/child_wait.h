// Waiting for a program the test started: at most 20 seconds, then it is
// killed and the test fails.
#pragma once

#include <sys/types.h>

namespace qv::testing {

// The child's exit status, or 128 + n when signal n ended it.
int wait_for_child(pid_t pid);

}  // namespace qv::testing
