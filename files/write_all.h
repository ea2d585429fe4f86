// Writing a whole buffer to a descriptor, however the kernel splits it.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv::files {

// Writes all `length` bytes, going on after a partial write and after a
// signal interrupted the call. False when a write fails (errno tells why)
// or writes nothing. Safe in a signal handler: no allocation, no locks.
bool write_all(int fd, const char* bytes, std::size_t length);
inline bool write_all(int fd, std::string_view bytes) { return write_all(fd, bytes.data(), bytes.size()); }

}  // namespace qv::files
