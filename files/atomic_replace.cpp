#include "files/atomic_replace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "files/system_calls.h"
#include "files/descriptor_io.h"
#include "files/regular_file.h"

namespace qv::files {

std::string WriteOutcome::reason() const {
  if (ok()) return "";
  return why.empty() ? std::strerror(error) : why;
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

mode_t replacement_mode(const std::string& path, mode_t at_least) {
  struct stat st {};
  // lstat: a link at the name is replaced, so its target's mode is not the
  // old file's.
  if (system_calls().lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return (st.st_mode & 0777) | at_least;
  return new_file_mode() | at_least;
}

namespace {

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A file of the set on its way: its temporary beside it.
struct Pending {
  const NewFile* file = nullptr;
  std::string temp;
  int fd = -1;
};

void discard(std::vector<Pending>& pending, std::size_t from) {
  for (std::size_t k = from; k < pending.size(); ++k) {
    if (pending[k].fd >= 0) ::close(pending[k].fd);
    pending[k].fd = -1;
    if (!pending[k].temp.empty()) ::unlink(pending[k].temp.c_str());
  }
}

WriteOutcome failure(WriteStep step, int error, const std::string& path) { return {step, error, path, {}}; }

// The new file open on `fd` takes the owner and group of the regular file
// it is to replace: a run as root in another user's folder leaves that
// user's files theirs. Where the process may not give them (a user who is
// not root), the file stays the process's own, as any new file would be.
void keep_owner(int fd, const std::string& path) {
  struct stat st {};
  if (system_calls().lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (st.st_uid == ::geteuid() && st.st_gid == ::getegid()) return;
  [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
}

// Creates the temporary (mkostemp: a name nothing stood at, never through a
// link), writes it whole, gives it its mode and, flushed, its data to the
// disk, and closes it.
WriteOutcome write_temporary(Pending& p, Durability durability) {
  std::string name = p.file->path + kTemporaryMark + std::string(kTemporaryUniqueLength, 'X');
  p.fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (p.fd < 0) return failure(WriteStep::create, errno, p.file->path);
  p.temp = name;
  if (!write_all(p.fd, p.file->bytes)) return failure(WriteStep::write, errno, p.file->path);
  // Before the mode: a change of owner takes away set-id bits.
  keep_owner(p.fd, p.file->path);
  // mkostemp makes a private file; the new file takes the mode asked for.
  if (::fchmod(p.fd, p.file->mode) != 0) return failure(WriteStep::set_mode, errno, p.file->path);
  if (durability == Durability::flushed && system_calls().fdatasync(p.fd) != 0)
    return failure(WriteStep::flush, errno, p.file->path);
  const int fd = p.fd;
  p.fd = -1;
  if (::close(fd) != 0) return failure(WriteStep::close, errno, p.file->path);
  return {};
}

// Syncs `folder`, so that names made or changed in it are on disk. True when
// synced, when the file system does not sync folders, or when the folder
// may be written and entered but not read (mode 0333): it cannot be opened
// to sync, and the files in it were written and flushed all the same.
bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES;
  const bool synced = system_calls().fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

// Gives `path` the file written at `temp`. Unflushed, a file standing at
// the name swaps names with the new one and is then removed: renaming a new
// file over an old one makes ext4 allocate and write out the new file's
// blocks at once (its safeguard for programs that replace files without a
// flush), a wait of a millisecond or more that a swap does not cost, and
// the name never stands empty in between. A folder at the name is not
// swapped (the rename fails on it as it should), nor where the file system
// cannot swap names. Flushed files are on the disk already and are simply
// renamed. Returns 0, or -1 with errno.
int put_in_place(const std::string& temp, const std::string& path, Durability durability) {
  struct stat st {};
  if (durability == Durability::unflushed && ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    if (system_calls().exchange(temp.c_str(), path.c_str()) == 0) {
      // The old file, now at the temporary's name. Should it stay, it is a
      // leftover of the kind a later run clears, the new file is in place.
      ::unlink(temp.c_str());
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  }
  return system_calls().rename(temp.c_str(), path.c_str());
}

WriteOutcome replace_range(const NewFile* files, std::size_t count, Durability durability) {
  std::vector<Pending> pending(count);
  for (std::size_t k = 0; k < count; ++k) {
    pending[k].file = &files[k];
    const WriteOutcome written = write_temporary(pending[k], durability);
    if (!written.ok()) {
      discard(pending, 0);
      return written;
    }
  }
  for (std::size_t k = 0; k < pending.size(); ++k) {
    if (put_in_place(pending[k].temp, files[k].path, durability) != 0) {
      const int error = errno;
      discard(pending, k);
      return failure(WriteStep::rename, error, files[k].path);
    }
  }
  if (durability == Durability::flushed && count > 0) {
    // The renames are only a change of the folder until the folder is synced.
    std::set<std::string> folders;
    for (std::size_t k = 0; k < count; ++k) folders.insert(folder_of(files[k].path));
    for (const std::string& folder : folders)
      if (!sync_folder(folder)) return failure(WriteStep::folder_sync, errno, files[0].path);
  }
  return {};
}

// A second name for the regular file at `path`: `backup` + kTemporaryMark +
// six letters or digits, where nothing stood. Empty, with errno, when the
// file system makes no hard links or the link fails otherwise.
std::string linked_temporary(const std::string& path, const std::string& backup) {
  static constexpr char kUnique[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kUnique - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = backup + kTemporaryMark;
    for (int k = 0; k < kTemporaryUniqueLength; ++k) name.push_back(kUnique[letter(pick)]);
    if (system_calls().link(path.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

}  // namespace

BackupReplacement replace_file_keeping_backup(const NewFile& file, const std::string& backup) {
  struct stat st {};
  if (system_calls().lstat(file.path.c_str(), &st) != 0) {
    // Only a name where nothing stands is a first file; a look that fails
    // otherwise leaves the old file unknown, and it must not go unkept.
    if (errno != ENOENT) return {failure(WriteStep::inspect, errno, file.path), false, false};
    const WriteOutcome written = replace_file(file, Durability::flushed);
    return {written, written.ok() || written.failed == WriteStep::folder_sync, false};
  }
  // The backup first, under a temporary name: a hard link of the old file
  // (nothing to write or flush), or a copy where there can be no link.
  Pending kept;
  FileRead old;
  NewFile copy{backup, {}, file.mode};
  kept.temp = S_ISREG(st.st_mode) ? linked_temporary(file.path, backup) : std::string();
  if (kept.temp.empty()) {
    old = read_regular_file(file.path);
    if (!old.ok()) {
      WriteOutcome unread = failure(WriteStep::inspect, old.error, file.path);
      unread.why = old.reason();
      return {unread, false, false};
    }
    copy.bytes = old.bytes;
    kept.file = &copy;
    const WriteOutcome written = write_temporary(kept, Durability::flushed);
    if (!written.ok()) {
      std::vector<Pending> gone{kept};
      discard(gone, 0);
      return {written, false, false};
    }
  }
  std::vector<Pending> pending(2);
  pending[0] = kept;
  pending[1].file = &file;
  const WriteOutcome written = write_temporary(pending[1], Durability::flushed);
  if (!written.ok()) {
    discard(pending, 0);
    return {written, false, false};
  }
  // The new file takes the name; should that fail, both names keep their
  // files and neither temporary stays.
  if (system_calls().rename(pending[1].temp.c_str(), file.path.c_str()) != 0) {
    const int error = errno;
    discard(pending, 0);
    return {failure(WriteStep::rename, error, file.path), false, false};
  }
  if (system_calls().rename(pending[0].temp.c_str(), backup.c_str()) != 0) {
    const int error = errno;
    // The old file goes back to its name, the new one with it goes.
    if (system_calls().rename(pending[0].temp.c_str(), file.path.c_str()) == 0)
      return {failure(WriteStep::rename, error, backup), false, false};
    // Both renames failed: the new file stays, the old one under its
    // temporary name, for the next run in the folder to clear.
    return {failure(WriteStep::rename, error, backup), true, false};
  }
  if (!sync_folder(folder_of(file.path))) return {failure(WriteStep::folder_sync, errno, file.path), true, true};
  return {{}, true, true};
}

WriteOutcome replace_files(const std::vector<NewFile>& files, Durability durability) {
  return replace_range(files.data(), files.size(), durability);
}

WriteOutcome replace_file(const NewFile& file, Durability durability) { return replace_range(&file, 1, durability); }

}  // namespace qv::files
