/*
 * Removes temporary files left beside their final names, in two ways. The free function groups the
 * final names by folder and scans each folder once, while the class indexes a listing made
 * beforehand by final name and then looks up one set of names at a time. Both delete only regular
 * files, judged without following links, and count only the deletions that succeed.
 */
#include "clientfiles/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "clientfiles/dos_text.h"
#include "files/path_parts.h"

namespace qv::clientfiles {

namespace {

// One pass over the folder removes the leftovers of every one of its files.
int remove_in_folder(const std::string& folder, const std::vector<std::string_view>& final_bases) {
  // A folder that cannot be opened counts as nothing removed, so the caller goes on with its other
  // folders.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    bool ours = false;
    for (std::string_view base : final_bases) ours = ours || is_temporary_name_for(entry->d_name, base);
    if (!ours) continue;
    struct stat st {};
    // Looking and unlinking through the open folder's descriptor keeps both on the folder being
    // scanned, and a link is judged as a link, so it is skipped.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

int remove_leftover_temporaries(const std::vector<std::string>& final_names) {
  std::map<std::string, std::vector<std::string_view>> by_folder;
  for (const std::string& name : final_names) {
    if (name.empty()) continue;
    // The map holds views, not copies, so final_names must stay unchanged until the folders have
    // been scanned.
    by_folder[files::folder_of(name)].push_back(files::base_of(name));
  }
  int removed = 0;
  for (const auto& [folder, bases] : by_folder) removed += remove_in_folder(folder, bases);
  return removed;
}

FolderLeftovers::FolderLeftovers(const std::vector<std::string>& folder_names) {
  const std::size_t tail = std::strlen(kTemporaryMark) + kTemporaryUniqueLength;
  for (const std::string& entry : folder_names) {
    // An entry no longer than the tail leaves no final name, and a shorter one would make the
    // subtraction below wrap.
    if (entry.size() <= tail) continue;
    const std::string final_name = entry.substr(0, entry.size() - tail);
    // Cutting by length only proposes a final name; this test confirms that the part cut off
    // really is a temporary's tail.
    if (is_temporary_name_for(entry, final_name)) by_final_name_.emplace(final_name, entry);
  }
}

int FolderLeftovers::remove_for(const std::vector<std::string>& final_names) {
  int removed = 0;
  for (const std::string& name : final_names) {
    const auto [first, last] = by_final_name_.equal_range(name);
    for (auto at = first; at != last; ++at) {
      struct stat st {};
      // The names are bare, so they resolve against the current folder, which must still be the
      // one that was listed.
      if (::lstat(at->second.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::unlink(at->second.c_str()) == 0) ++removed;
    }
    // Entries are dropped even when their unlink failed, so a name given again finds nothing and
    // is not counted twice.
    by_final_name_.erase(first, last);
  }
  return removed;
}

std::vector<std::string> client_file_list(const ClientFileNames& names) {
  return {names.vfile1, names.vfile2, names.vfile3, names.vfile4, names.vfile5};
}

}  // namespace qv::clientfiles
