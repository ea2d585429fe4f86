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

namespace {

std::string with_crlf(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  return bytes;
}

bool write_all(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file of the set that must be replaced, and its temporary beside it.
struct Replacement {
  std::size_t index = 0;  // in the set
  std::string temp;
  int fd = -1;
};

void discard(std::vector<Replacement>& pending) {
  for (Replacement& r : pending) {
    if (r.fd >= 0) ::close(r.fd);
    r.fd = -1;
    ::unlink(r.temp.c_str());
  }
}

}  // namespace

int write_dos_texts_atomically(const std::vector<DosText>& files) {
  std::vector<Replacement> pending;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string bytes = with_crlf(files[f].text);
    // A file that already holds these bytes is left as it is: nothing to
    // write, nothing to sync.
    const FileRead old = read_regular_file(files[f].path);
    if (old.ok() && old.bytes == bytes) continue;
    const mode_t permissions = permissions_for(files[f].path);
    Replacement r{f, files[f].path + kTemporaryMark + std::string(kTemporaryUniqueLength, 'X'), -1};
    r.fd = ::mkstemp(r.temp.data());
    if (r.fd < 0) {
      discard(pending);
      return static_cast<int>(f);
    }
    pending.push_back(r);
    // mkstemp makes a private file; a client file is as readable as the one
    // it replaces, or as a new file would be.
    if (!write_all(r.fd, bytes) || ::fchmod(r.fd, permissions) != 0) {
      discard(pending);
      return static_cast<int>(f);
    }
  }
  if (pending.empty()) return -1;
  // One flush of the file system brings every new file to the disk before
  // any of them takes its name; a failure is the set's, named by its first.
  const int first = static_cast<int>(pending.front().index);
  if (::syncfs(pending.front().fd) != 0) {
    discard(pending);
    return first;
  }
  for (Replacement& r : pending) {
    const bool closed = ::close(r.fd) == 0;
    r.fd = -1;
    if (!closed) {
      discard(pending);
      return static_cast<int>(r.index);
    }
  }
  for (std::size_t k = 0; k < pending.size(); ++k) {
    if (std::rename(pending[k].temp.c_str(), files[pending[k].index].path.c_str()) != 0) {
      std::vector<Replacement> rest(pending.begin() + static_cast<std::ptrdiff_t>(k), pending.end());
      discard(rest);
      return static_cast<int>(pending[k].index);
    }
  }
  // The renames are only a change of the folder until the folder is synced.
  return sync_folder_of(files[pending.front().index].path) ? -1 : first;
}

bool write_dos_text_atomically(const std::string& path, const std::string& text) {
  return write_dos_texts_atomically({{path, text}}) < 0;
}

}  // namespace qv::clientfiles
