#include "files/atomic_replace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "files/system_calls.h"
#include "files/descriptor_io.h"

namespace qv::files {

std::string WriteOutcome::reason() const { return ok() ? "" : std::strerror(error); }

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

mode_t replacement_mode(const std::string& path, mode_t at_least) {
  struct stat st {};
  // lstat: a link at the name is replaced, so its target's mode is not the
  // old file's.
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return (st.st_mode & 0777) | at_least;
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

WriteOutcome failure(WriteStep step, int error, const std::string& path) { return {step, error, path}; }

// Creates the temporary (mkostemp: a name nothing stood at, never through a
// link), writes it whole, gives it its mode and, flushed, its data to the
// disk, and closes it.
WriteOutcome write_temporary(Pending& p, Durability durability) {
  std::string name = p.file->path + kTemporaryMark + std::string(kTemporaryUniqueLength, 'X');
  p.fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (p.fd < 0) return failure(WriteStep::create, errno, p.file->path);
  p.temp = name;
  if (!write_all(p.fd, p.file->bytes)) return failure(WriteStep::write, errno, p.file->path);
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
// synced, or when the file system does not sync folders.
bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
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

}  // namespace

WriteOutcome replace_files(const std::vector<NewFile>& files, Durability durability) {
  return replace_range(files.data(), files.size(), durability);
}

WriteOutcome replace_file(const NewFile& file, Durability durability) { return replace_range(&file, 1, durability); }

}  // namespace qv::files
