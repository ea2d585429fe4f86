#pragma once

#include "model/exit_status.h"
#include "screen/screen.h"

namespace qv::driver {

// The program's own way out: mark the end as knowing, clear the screen and
// end with `status` (the normal end unless a file could not be written).
[[noreturn]] inline void orderly_exit(screen::Screen& io, int status = kStatusNormal) {
  io.set_goodbye_flag(1);
  io.clrscr();
  io.exit_program(status);
}

}  // namespace qv::driver
