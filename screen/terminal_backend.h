// The real terminal: raw keys through the key decoder, the 80 x 25 screen
// drawn at the top-left of the terminal, restored on every way out.
#pragma once

#include <memory>

#include "screen/backend.h"

namespace qv::screen {

// A backend on the terminal of standard input and output.
std::unique_ptr<Backend> make_terminal_backend();

}  // namespace qv::screen
