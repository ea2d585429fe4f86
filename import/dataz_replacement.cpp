#include "import/dataz_replacement.h"

#include <sys/stat.h>

#include <vector>

#include "files/atomic_replace.h"
#include "files/regular_file.h"

namespace qv::import {

Replacement replace_keeping_backup(const std::string& path, const std::string& backup, const std::string& bytes) {
  Replacement result;
  const mode_t mode = files::replacement_mode(path, 0);
  std::vector<files::NewFile> set;  // views onto `old` and `bytes`
  files::FileRead old;
  struct stat st {};
  // lstat: a link at the name that leads nowhere still stands there.
  if (::lstat(path.c_str(), &st) == 0) {
    // The backup is a copy, made beside the new file: the old file stays
    // whole at its name until the new one takes it.
    old = files::read_regular_file(path);
    if (!old.ok()) {
      result.message = path + " cannot be written: the old one cannot be kept as " + backup + " (" + old.reason() + ")";
      return result;
    }
    set.push_back({backup, old.bytes, mode});
  }
  set.push_back({path, bytes, mode});
  const files::WriteOutcome written = files::replace_files(set, files::Durability::flushed);
  if (written.failed == files::WriteStep::folder_sync) {
    result.message = path + " was written, but the folder cannot be synced (" + written.reason() + ")";
    return result;
  }
  // The backup's rename comes first: when it fails, nothing has changed.
  if (written.failed == files::WriteStep::rename && written.path == backup) {
    result.message = path + " cannot be written: the old one cannot be kept as " + backup + " (" + written.reason() + ")";
    return result;
  }
  if (!written.ok()) {
    result.message = path + " cannot be written: " + written.reason();
    return result;
  }
  result.ok = true;
  result.kept_backup = set.size() == 2;
  return result;
}

}  // namespace qv::import
