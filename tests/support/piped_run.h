// The real binary run by a shell in the current (scratch) folder, its keys
// piped to standard input from a file, so the shell can set limits first.
#pragma once

#include <string>

#include "support/scratch_dir.h"

namespace qv::testing {

struct PipedRun {
  int status = -1;  // exit status, 128 + n after signal n
  std::string out, err;
};

// Runs `bash -c "<shell_setup>; exec quorvant"` with `keys` as standard
// input. A run that does not end within 20 seconds is killed (and fails
// the test).
PipedRun run_piped(const ScratchDir& dir, const std::string& keys, const std::string& shell_setup);

}  // namespace qv::testing
