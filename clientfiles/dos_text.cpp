#include "clientfiles/dos_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::clientfiles {

FileRead read_regular_file(const std::string& path) {
  FileRead out;
  // Opened without blocking, so a FIFO at the name cannot hold the program
  // up; what it is decides before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.failure = ReadFailure::cannot_open;
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.failure = ReadFailure::not_regular;
  } else if (st.st_size > kMaxReadSize) {
    out.failure = ReadFailure::too_large;
  } else {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.failure = ReadFailure::cannot_read;
        break;
      }
      if (n == 0) break;
      out.bytes.append(chunk, static_cast<std::size_t>(n));
      // A file that grows while it is read is held to the same limit.
      if (out.bytes.size() > static_cast<std::size_t>(kMaxReadSize)) {
        out.failure = ReadFailure::too_large;
        break;
      }
      // Nothing after a Ctrl-Z counts, so reading stops at the chunk that holds one.
      if (std::memchr(chunk, kCtrlZ, static_cast<std::size_t>(n)) != nullptr) break;
    }
  }
  ::close(fd);
  if (out.failure != ReadFailure::none) out.bytes.clear();
  return out;
}

std::optional<std::vector<std::string>> read_dos_lines(const std::string& path) {
  const FileRead read = read_regular_file(path);
  if (!read.ok()) return std::nullopt;
  return split_dos_text(read.bytes);
}

bool name_exists(const std::string& path) {
  struct stat st {};
  // lstat: the entry itself, not what a link at the name leads to.
  return ::lstat(path.c_str(), &st) == 0;
}

namespace {

// The permissions a replacement takes: those of the regular file it
// replaces (permission bits only: no set-id bits travel to a new file), or
// for a new file what creating it would have given.
mode_t permissions_for(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool sync_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

bool write_dos_text_atomically(const std::string& path, const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  const mode_t permissions = permissions_for(path);
  std::string temp = path + kTemporaryMark + std::string(kTemporaryUniqueLength, 'X');
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // mkstemp makes a private file; a client file is as readable as the one
  // it replaces, or as a new file would be.
  ok = ok && ::fchmod(fd, permissions) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is only a change of the folder until the folder is synced.
  return sync_folder_of(path);
}

}  // namespace qv::clientfiles
