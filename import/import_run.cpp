/*
 * Reads the CSV whole, converts it in memory and only then replaces the files on disk, so a failed
 * read or a refused figure returns before any replacement starts.
 */
#include "import/import_run.h"

#include "files/path_parts.h"
#include "files/regular_file.h"
#include "import/dataz_replacement.h"
#include "import/dataz_text.h"
#include "import/return_import.h"
#include "model/series_header.h"

namespace qv::import {

std::vector<files::KeptName> replaced_files() {
  return {{kDatazName, kBackupName}, {kSeriesHeadersFile, kSeriesHeadersBackup}};
}

ImportOutcome run_import(const ImportSettings& settings) {
  // Starts as bad_input, so the two early returns below set only the error text.
  ImportOutcome outcome;
  const files::FileRead read = files::read_regular_file(settings.file);
  if (!read.ok()) {
    // A file written to while it was read may be half of each version.
    outcome.error = settings.file + (read.failure == files::ReadFailure::changed ? " " : " cannot be read: ") + read.reason();
    return outcome;
  }
  ImportedData data;
  try {
    // Only ImportError becomes an outcome here; any other exception passes on to the caller.
    data = import_returns(read.bytes, settings);
  } catch (const ImportError& e) {
    outcome.error = e.what();
    return outcome;
  }
  const Replacement replaced = replace_keeping_backups(dataz_text(data, files::base_of(settings.file)), series_headers_text(data));
  if (!replaced.ok) {
    outcome.result = ImportResult::not_written;
    outcome.error = replaced.message;
    return outcome;
  }
  outcome.result = ImportResult::written;
  // Warnings are handed over only after a successful write; a not_written outcome carries the
  // error alone.
  outcome.warnings = data.warnings;
  outcome.out = import_summary(data, replaced.kept_backup);
  return outcome;
}

}  // namespace qv::import
