#include "import/dataz_replacement.h"

#include "files/atomic_replace.h"

namespace qv::import {

Replacement replace_keeping_backup(const std::string& path, const std::string& backup, const std::string& bytes) {
  Replacement result;
  const files::NewFile file{path, bytes, files::replacement_mode(path, 0)};
  const files::BackupReplacement replaced = files::replace_file_keeping_backup(file, backup);
  const files::WriteOutcome& written = replaced.outcome;
  result.kept_backup = replaced.kept_backup;
  if (written.failed == files::WriteStep::folder_sync) {
    result.message = path + " was written, but the folder cannot be synced (" + written.reason() + ")";
    return result;
  }
  if (written.failed == files::WriteStep::inspect) {
    result.message = path + " cannot be written: the old one cannot be kept as " + backup + " (" + written.reason() + ")";
    return result;
  }
  if (written.failed == files::WriteStep::rename && written.path == backup) {
    // Put back as it was, unless even that failed.
    result.message = path + (replaced.replaced ? " was written, but" : " cannot be written:") +
                     " the old one cannot be kept as " + backup + " (" + written.reason() + ")";
    return result;
  }
  if (!written.ok()) {
    result.message = path + " cannot be written: " + written.reason();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace qv::import
