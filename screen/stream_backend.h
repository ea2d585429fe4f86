// Keys read as bytes from a stream that is not a terminal (a script piped to
// standard input); nothing is drawn anywhere.
#pragma once

#include <memory>

#include "screen/backend.h"

namespace qv::screen {

std::unique_ptr<Backend> make_stream_backend(int fd);

}  // namespace qv::screen
