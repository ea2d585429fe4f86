#pragma once

#include "screen/screen.h"

namespace qv::driver {

// The program's own way out: mark the end as knowing, clear the screen and
// end with status 0.
[[noreturn]] inline void orderly_exit(screen::Screen& io) {
  io.set_goodbye_flag(1);
  io.clrscr();
  io.exit_program(0);
}

}  // namespace qv::driver
