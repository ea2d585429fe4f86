#include "files/regular_file.h"

#include "files/descriptor_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {

namespace {

// Whether the file looked at twice is still the same version: its size and
// its modification time to the nanosecond.
bool same_version(const struct stat& before, const struct stat& after) {
  return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

}  // namespace

std::string FileRead::reason() const {
  switch (failure) {
    case ReadFailure::none:
      return "";
    case ReadFailure::not_regular:
      return "not a regular file";
    case ReadFailure::too_large:
      return "larger than 16 MB";
    case ReadFailure::changed:
      return "changed while it was read";
    case ReadFailure::cannot_open:
    case ReadFailure::cannot_read:
      break;
  }
  return std::strerror(error);
}

FileRead read_regular_file(const std::string& path) {
  FileRead out;
  const auto fail = [&out](ReadFailure failure, int error) {
    out.failure = failure;
    out.error = error;
    out.bytes.clear();
  };
  // Opened without blocking, so a FIFO at the name cannot hold the program
  // up; what it is decides before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fail(ReadFailure::cannot_open, errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fail(ReadFailure::cannot_read, errno);
  } else if (!S_ISREG(st.st_mode)) {
    fail(ReadFailure::not_regular, 0);
  } else if (st.st_size > kMaxReadSize) {
    fail(ReadFailure::too_large, 0);
  } else {
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[4096];
    for (;;) {
      const ssize_t n = read_some(fd, chunk, sizeof chunk);
      if (n < 0) {
        fail(ReadFailure::cannot_read, errno);
        break;
      }
      if (n == 0) break;
      out.bytes.append(chunk, static_cast<std::size_t>(n));
      // A file that grows while it is read is held to the same limit.
      if (out.bytes.size() > static_cast<std::size_t>(kMaxReadSize)) {
        fail(ReadFailure::too_large, 0);
        break;
      }
    }
    struct stat after {};
    if (out.ok() && ::fstat(fd, &after) != 0) {
      fail(ReadFailure::cannot_read, errno);
    } else if (out.ok() && !same_version(st, after)) {
      fail(ReadFailure::changed, 0);
    }
  }
  ::close(fd);
  return out;
}

}  // namespace qv::files
