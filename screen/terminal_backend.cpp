// Placeholder until the terminal backend exists.
#include "screen/terminal_backend.h"

#include "screen/stream_backend.h"

namespace qv::screen {

std::unique_ptr<Backend> make_terminal_backend() { return make_stream_backend(0); }

}  // namespace qv::screen
