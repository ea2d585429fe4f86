// Reading from and writing to a descriptor, carried on across a signal that
// interrupts the call, so no caller sees EINTR.
#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace qv::files {

// Writes all `length` bytes, going on after a partial write and after a
// signal interrupted the call. False when a write fails (errno tells why)
// or writes nothing. Safe in a signal handler: no allocation, no locks.
bool write_all(int fd, const char* bytes, std::size_t length);
inline bool write_all(int fd, std::string_view bytes) { return write_all(fd, bytes.data(), bytes.size()); }

// One read of up to `size` bytes: the count, 0 at the end of the file, -1
// with errno set on a failure other than an interruption.
ssize_t read_some(int fd, char* bytes, std::size_t size);

}  // namespace qv::files
