#include "files/interrupted_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/atomic_replace.h"
#include "files/path_parts.h"
#include "files/regular_file.h"
#include "files/temporary_names.h"

namespace qv::files {

namespace {

// The temporaries in the folder of one name of the set, as paths.
struct Found {
  std::vector<std::string> fresh;  // the new file's
  std::vector<std::string> old;    // the old file's second names
};

std::vector<Found> temporaries_of(const std::vector<KeptName>& set, const std::string& folder) {
  std::vector<Found> found(set.size());
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return found;
  const std::string prefix = folder == "." ? "" : folder + "/";
  while (const dirent* entry = ::readdir(dir)) {
    for (std::size_t k = 0; k < set.size(); ++k) {
      const bool fresh = is_temporary_name_for(entry->d_name, base_of(set[k].path));
      const bool old = is_temporary_name_for(entry->d_name, base_of(set[k].backup));
      if (!fresh && !old) continue;
      struct stat st {};
      if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
      (fresh ? found[k].fresh : found[k].old).push_back(prefix + entry->d_name);
    }
  }
  ::closedir(dir);
  return found;
}

// Whether the file at `temp` is the one at `path` still: the same file, or
// a copy of its bytes.
bool still_the_file_at(const std::string& temp, const std::string& path) {
  struct stat a {}, b {};
  if (::lstat(temp.c_str(), &a) != 0 || ::lstat(path.c_str(), &b) != 0) return false;
  if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return true;
  const FileRead one = read_regular_file(temp), other = read_regular_file(path);
  return one.ok() && other.ok() && one.bytes == other.bytes;
}

int removed(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 1 : 0; }

}  // namespace

int finish_interrupted_replacement(const std::vector<KeptName>& set) {
  if (set.empty()) return 0;
  const std::string folder = folder_of(set[0].path);
  std::vector<Found> found = temporaries_of(set, folder);
  int done = 0;
  if (!found[0].fresh.empty()) {
    // Not begun: the temporaries go in the order the replacement clears
    // them, the first file's new one last.
    for (const Found& f : found)
      for (const std::string& temp : f.old) done += removed(temp);
    for (std::size_t k = found.size(); k-- > 0;)
      for (const std::string& temp : found[k].fresh) done += removed(temp);
    return done;
  }
  for (std::size_t k = 1; k < set.size(); ++k)
    for (const std::string& temp : found[k].fresh) done += rename_over(temp, set[k].path) == 0 ? 1 : 0;
  for (std::size_t k = 0; k < set.size(); ++k) {
    for (const std::string& temp : found[k].old) {
      if (still_the_file_at(temp, set[k].path)) {
        done += removed(temp);
      } else {
        done += rename_over(temp, set[k].backup) == 0 ? 1 : 0;
      }
    }
  }
  // The names put in place are on the disk before anything else is written.
  if (done > 0) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return done;
}

}  // namespace qv::files
