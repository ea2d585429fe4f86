// Placeholder: plain bytes as keys, until the key decoder exists.
#include "screen/stream_backend.h"

#include <unistd.h>

namespace qv::screen {

namespace {
class StreamBackend : public Backend {
 public:
  explicit StreamBackend(int fd) : fd_(fd) {}
  std::optional<Key> wait_key(const ScreenModel&) override {
    unsigned char b;
    if (::read(fd_, &b, 1) != 1) return std::nullopt;
    return Key::ch(b);
  }

 private:
  int fd_;
};
}  // namespace

std::unique_ptr<Backend> make_stream_backend(int fd) { return std::make_unique<StreamBackend>(fd); }

}  // namespace qv::screen
