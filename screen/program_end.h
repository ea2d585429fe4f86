// Thrown to end the program from anywhere in the run; the runner catches it,
// lets the backend restore the terminal and returns the status.
#pragma once

#include <string>

namespace qv::screen {

struct ProgramEnd {
  int status = 0;
  std::string diagnostic;  // written to standard error after the terminal is restored
};

}  // namespace qv::screen
