/*
 * Wraps read(2) and poll(2) in loops that retry after a signal, and hands writes to the file
 * layer; the wait counts against one fixed deadline, so repeated signals cannot stretch it.
 */
#include "screen/terminal_io.h"

#include "files/descriptor_io.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qv::screen::terminal_io {

void write_all(int fd, const char* bytes, std::size_t length) {
  // The file layer's loop; what a terminal that is gone refuses is lost.
  files::write_all(fd, bytes, length);
}

ssize_t read_some(int fd, char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, bytes, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

int wait_ready(pollfd* fds, nfds_t count, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  int left = timeout_ms;
  for (;;) {
    const int ready = ::poll(fds, count, left);
    if (ready >= 0 || errno != EINTR) return ready;
    if (timeout_ms >= 0) {
      // Rounded up, so 0.4 ms left waits 1 ms instead of polling with zero and reporting a
      // time-out early.
      const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      left = remaining > 0 ? static_cast<int>(remaining) : 0;
    }
  }
}

}  // namespace qv::screen::terminal_io
