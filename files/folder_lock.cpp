#include "files/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace qv::files {

FolderLock FolderLock::take_current_folder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {LockState::unlocked, -1};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {LockState::held, fd};
  const int error = errno;
  ::close(fd);
  // Only a lock someone else holds stops the run; a file system that will
  // not lock at all (EACCES, ENOLCK, EBADF, EOPNOTSUPP on some network and
  // fuse file systems) leaves the run to go on as runs did before locks.
  return {error == EWOULDBLOCK ? LockState::busy : LockState::unlocked, -1};
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    state_ = other.state_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv::files
