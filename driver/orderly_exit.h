#pragma once

#include <string>
#include <utility>

#include "model/exit_status.h"
#include "screen/screen.h"

namespace qv::driver {

// The program's own way out: mark the end as knowing, clear the screen and
// end with `status`; a failure's `diagnostic` goes to standard error once the
// terminal is restored.
[[noreturn]] inline void orderly_exit(screen::Screen& io, int status = kStatusNormal, std::string diagnostic = {}) {
  io.xgoodbye = 1;
  io.clrscr();
  io.exit_program(status, std::move(diagnostic));
}

}  // namespace qv::driver
