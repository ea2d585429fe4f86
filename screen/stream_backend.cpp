// Keys from a byte stream that is not a terminal (a script piped to standard
// input): the terminal's key decoder with no time between bytes, so ESC x is
// ALT-X and a lone ESC at the very end is Esc. Nothing is drawn anywhere.
#include "screen/stream_backend.h"

#include <string_view>

#include "screen/key_decoder.h"
#include "screen/terminal_io.h"

namespace qv::screen {

namespace {

class StreamBackend final : public Backend {
 public:
  explicit StreamBackend(int fd) : fd_(fd) {}

  std::optional<Key> wait_key(const ScreenModel&) override {
    for (;;) {
      if (auto key = decoder_.next()) return key;
      if (ended_) return std::nullopt;
      char bytes[256];
      const ssize_t n = terminal_io::read_some(fd_, bytes, sizeof bytes);
      if (n > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), 0);
      } else {
        // End of input, or a stream that cannot be read: no more keys, ever.
        ended_ = true;
        decoder_.finish();
      }
    }
  }

 private:
  int fd_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_stream_backend(int fd) { return std::make_unique<StreamBackend>(fd); }

}  // namespace qv::screen
