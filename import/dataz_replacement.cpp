/*
 * Hands both new texts to the file layer as one set, with a backup name for each, and turns the
 * outcome into a flag and a line of message. The failed step picks the wording, the special cases
 * before the general one. Just the run without a failure goes on to clear a leftover headers
 * backup.
 */
#include "import/dataz_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include "files/atomic_replace.h"
#include "files/system_calls.h"
#include "import/import_run.h"
#include "model/series_header.h"

namespace qv::import {

namespace {

// lstat does not follow a link, so a dangling symbolic link stands too.
bool stands(const char* path) {
  struct stat st {};
  return files::system_calls().lstat(path, &st) == 0;
}

}  // namespace

Replacement replace_keeping_backups(const std::string& dataz, const std::string& names) {
  Replacement result;
  const std::string path = kDatazName, backup = kBackupName;
  // Asked before the replacement, which creates the name itself.
  const bool names_stood = stands(kSeriesHeadersFile);
  // The headers take DATAZ's permissions: a DATAZ made private keeps its
  // series' names private too.
  const mode_t mode = files::replacement_mode(path, 0);
  const std::vector<files::NewFile> set{{path, dataz, mode}, {kSeriesHeadersFile, names, mode}};
  const files::BackupReplacement replaced =
      files::replace_files_keeping_backups(set, {backup, kSeriesHeadersBackup});
  const files::WriteOutcome& written = replaced.outcome;
  result.kept_backup = replaced.kept_backup;
  // The new files have their names by now, yet ok stays false.
  if (written.failed == files::WriteStep::folder_sync) {
    result.message = path + " was written, but the folder cannot be synced (" + written.reason() + ")";
    return result;
  }
  if (written.failed == files::WriteStep::inspect) {
    result.message = written.path + " cannot be written: the old one cannot be kept as " + written.path +
                     ".bak (" + written.reason() + ")";
    return result;
  }
  // Both backup names end in ".bak", so cutting four characters turns "DATAZ.names.bak" into
  // "DATAZ.names".
  if (written.failed == files::WriteStep::rename && (written.path == backup || written.path == kSeriesHeadersBackup)) {
    // Put back as it was, unless even that failed.
    const std::string file = written.path.substr(0, written.path.size() - 4);
    result.message = (replaced.replaced ? path + " was written, but the old " + file : file + " cannot be written: the old one") +
                     " cannot be kept as " + written.path + " (" + written.reason() + ")";
    return result;
  }
  if (!written.ok()) {
    result.message = written.path + " cannot be written: " + written.reason();
    return result;
  }
  if (replaced.kept_backup && !names_stood) ::unlink(kSeriesHeadersBackup);
  result.ok = true;
  return result;
}

}  // namespace qv::import
