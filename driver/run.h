// The whole run of the program, from the splash screen to its end.
#pragma once

#include "screen/backend.h"

namespace qv::driver {

// Runs the whole program on `backend` and returns the process exit status;
// `long_only` makes every plan's sets the exact long-only ones;
// `folder_locked` says that the caller holds the current folder's lock.
int run_program(screen::Backend& backend, bool long_only, bool folder_locked);

}  // namespace qv::driver
