// The whole run of the program, from the splash screen to its end.
#pragma once

#include "screen/backend.h"

namespace qv::driver {

// What the command line asks of a run.
struct RunChoices {
  bool long_only = false;  // every plan's sets the exact long-only ones
  bool settings = false;   // the client settings screen in every full run
};

// Runs the whole program on `backend` and returns the process exit status;
// `folder_locked` says that the caller holds the current folder's lock.
int run_program(screen::Backend& backend, RunChoices choices, bool folder_locked);

}  // namespace qv::driver
