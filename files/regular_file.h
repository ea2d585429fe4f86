// Reading a file whole that the program did not make: only a regular file of
// bounded size, opened so that nothing at its name can block the program.
#pragma once

#include <string>

namespace qv::files {

// Only regular files of at most this size are read: a link to a device or a
// FIFO at a file's name must neither block the program nor fill its memory.
inline constexpr long kMaxReadSize = 16L * 1024 * 1024;

// changed: the file's size or modification time moved while it was read, so
// the bytes may be half of one version and half of another.
enum class ReadFailure { none, cannot_open, not_regular, too_large, cannot_read, changed };

struct FileRead {
  ReadFailure failure = ReadFailure::none;
  int error = 0;      // errno of the failed call, 0 when none failed
  std::string bytes;  // the whole file; empty on failure
  bool ok() const { return failure == ReadFailure::none; }
  // Why the file could not be read, as a line of standard error says it:
  // "No such file or directory", "not a regular file", "larger than 16 MB",
  // "changed while it was read".
  std::string reason() const;
};

// Reads a regular file of at most kMaxReadSize bytes, whole, and looks at it
// again once read: a file another program wrote to meanwhile is refused.
FileRead read_regular_file(const std::string& path);

}  // namespace qv::files
