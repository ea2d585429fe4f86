// One run per folder: runs in one folder share its client files, the
// capture file and the report pages, so a second run there would read the
// first one's files back half-way and remove its temporaries. The lock is
// taken on the folder itself, opened read-only, so it creates no file and
// needs no right to write; the kernel lets it go however the process ends.
#pragma once

namespace qv::files {

enum class LockState {
  held,      // this process holds the folder
  busy,      // another process holds it
  unlocked   // the folder cannot be opened or its file system refuses locks
};

class FolderLock {
 public:
  // Tries, without waiting, to take the current folder.
  static FolderLock take_current_folder();

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // Lets the folder go.
  ~FolderLock();

  LockState state() const { return state_; }
  bool held() const { return state_ == LockState::held; }

 private:
  FolderLock(LockState state, int fd) : state_(state), fd_(fd) {}
  LockState state_;
  int fd_;
};

// The line a refused run writes on standard error.
inline constexpr const char* kFolderBusyMessage = "quorvant: another run is using this folder";

}  // namespace qv::files
