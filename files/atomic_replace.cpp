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
#include "files/path_parts.h"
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

namespace {

void discard_one(Pending& p) {
  std::vector<Pending> one{p};
  discard(one, 0);
  p.fd = -1;
  p.temp.clear();
}

// One file of a set replaced with a backup: its new file's temporary, and
// the second name of the file it replaces.
struct BackedUp {
  Pending fresh;
  Pending old;
  bool had_old = false;  // a file stood at the name
  NewFile copy;          // the old file's bytes, where no link could be made
  FileRead old_bytes;
};

// The backups' temporaries first and the first file's new temporary last:
// a process killed while it clears them leaves what the next run takes
// for a replacement not yet begun (files/interrupted_replacement.h).
void discard_all(std::vector<BackedUp>& set) {
  for (BackedUp& b : set) discard_one(b.old);
  for (std::size_t k = set.size(); k-- > 0;) discard_one(set[k].fresh);
}

// The old file back at its name from its second name, or the new file
// taken away where none stood. False when that fails too.
bool put_back(const BackedUp& b) {
  if (b.had_old) return system_calls().rename(b.old.temp.c_str(), b.fresh.file->path.c_str()) == 0;
  return ::unlink(b.fresh.file->path.c_str()) == 0;
}

}  // namespace

int rename_over(const std::string& from, const std::string& to) {
  if (system_calls().rename(from.c_str(), to.c_str()) != 0) return -1;
  // Where both names lead to one file (a backup that was made a hard link
  // of its file), rename does nothing and reports success: the first name
  // is then taken away, so no temporary stays.
  struct stat st {};
  if (::lstat(from.c_str(), &st) == 0) ::unlink(from.c_str());
  return 0;
}

BackupReplacement replace_files_keeping_backups(const std::vector<NewFile>& files,
                                                const std::vector<std::string>& backups) {
  std::vector<BackedUp> set(files.size());
  std::vector<struct stat> looks(files.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    set[k].fresh.file = &files[k];
    if (system_calls().lstat(files[k].path.c_str(), &looks[k]) == 0) {
      set[k].had_old = true;
    } else if (errno != ENOENT) {
      // Only a name where nothing stands is a first file; a look that fails
      // otherwise leaves the old file unknown, and it must not go unkept.
      return {failure(WriteStep::inspect, errno, files[k].path), false, false};
    }
  }
  // The new files first, whole and flushed: once the first is renamed into
  // place, a killed process's every other file is ready to be put in place.
  for (BackedUp& b : set) {
    const WriteOutcome written = write_temporary(b.fresh, Durability::flushed);
    if (!written.ok()) {
      discard_all(set);
      return {written, false, false};
    }
  }
  // Then the old files' second names: a hard link (nothing to write or
  // flush), or a copy where there can be no link.
  for (std::size_t k = 0; k < set.size(); ++k) {
    BackedUp& b = set[k];
    if (!b.had_old) continue;
    b.old.temp = S_ISREG(looks[k].st_mode) ? linked_temporary(files[k].path, backups[k]) : std::string();
    if (!b.old.temp.empty()) continue;
    b.old_bytes = read_regular_file(files[k].path);
    if (!b.old_bytes.ok()) {
      WriteOutcome unread = failure(WriteStep::inspect, b.old_bytes.error, files[k].path);
      unread.why = b.old_bytes.reason();
      discard_all(set);
      return {unread, false, false};
    }
    b.copy = {backups[k], b.old_bytes.bytes, files[k].mode};
    b.old.file = &b.copy;
    const WriteOutcome written = write_temporary(b.old, Durability::flushed);
    if (!written.ok()) {
      discard_all(set);
      return {written, false, false};
    }
  }
  // The new files take their names; should one fail, those before it are
  // put back and no temporary stays.
  for (std::size_t k = 0; k < set.size(); ++k) {
    if (system_calls().rename(set[k].fresh.temp.c_str(), files[k].path.c_str()) == 0) {
      set[k].fresh.temp.clear();
      continue;
    }
    const int error = errno;
    bool restored = true;
    for (std::size_t j = 0; j < k; ++j) restored = put_back(set[j]) && restored;
    if (!restored) return {failure(WriteStep::rename, error, files[k].path), true, false};
    discard_all(set);
    return {failure(WriteStep::rename, error, files[k].path), false, false};
  }
  // Then the old files their backup names (an older backup goes). Should
  // one fail, it and the files after it are put back; those before it stay
  // replaced, each with its backup.
  for (std::size_t k = 0; k < set.size(); ++k) {
    if (!set[k].had_old) continue;
    if (rename_over(set[k].old.temp, backups[k]) == 0) {
      set[k].old.temp.clear();
      continue;
    }
    const int error = errno;
    bool restored = true;
    for (std::size_t j = k; j < set.size(); ++j) restored = put_back(set[j]) && restored;
    // Where even that failed, the old files stay under their temporary
    // names, for the next run in the folder to finish with.
    if (!restored) return {failure(WriteStep::rename, error, backups[k]), true, false};
    for (std::size_t j = k; j < set.size(); ++j) set[j].old.temp.clear();
    discard_all(set);
    return {failure(WriteStep::rename, error, backups[k]), k > 0, k > 0 && set[0].had_old};
  }
  std::set<std::string> folders;
  for (const NewFile& file : files) folders.insert(folder_of(file.path));
  for (const std::string& folder : folders)
    if (!sync_folder(folder)) return {failure(WriteStep::folder_sync, errno, files[0].path), true, set[0].had_old};
  return {{}, true, !set.empty() && set[0].had_old};
}

BackupReplacement replace_file_keeping_backup(const NewFile& file, const std::string& backup) {
  return replace_files_keeping_backups({file}, {backup});
}

WriteOutcome replace_files(const std::vector<NewFile>& files, Durability durability) {
  return replace_range(files.data(), files.size(), durability);
}

WriteOutcome replace_file(const NewFile& file, Durability durability) { return replace_range(&file, 1, durability); }

}  // namespace qv::files
