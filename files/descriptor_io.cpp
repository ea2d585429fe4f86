/*
 * Loops around single system calls: writing goes through system_calls(), reading straight to read,
 * and both leave errno for the caller.
 */
#include "files/descriptor_io.h"

#include <cerrno>
#include <unistd.h>

#include "files/system_calls.h"

namespace qv::files {

bool write_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = system_calls().write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;  // a write that takes nothing would take nothing forever
      return false;
    }
    // After 60 of 100 bytes are taken, the next turn offers the remaining 40.
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

ssize_t read_some(int fd, char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, bytes, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace qv::files
