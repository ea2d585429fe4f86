// `quorvant --import`: a CSV read, its series converted, DATAZ written. The
// driver prints what comes back and ends with the status it stands for.
#pragma once

#include <string>
#include <vector>

#include "files/interrupted_replacement.h"
#include "import/import_settings.h"

namespace qv::import {

enum class ImportResult {
  written,      // DATAZ holds the imported series
  bad_input,    // the CSV cannot be read or holds bad data; nothing written
  not_written   // DATAZ cannot be written
};

struct ImportOutcome {
  ImportResult result = ImportResult::bad_input;
  std::string out;    // for standard output: the summary
  std::string error;  // for standard error: one line, without the program's name
  std::vector<std::string> warnings;  // for standard error, a line each, without the program's name
};

inline constexpr const char* kDatazName = "DATAZ";
inline constexpr const char* kBackupName = "DATAZ.bak";

// The files an import replaces together, each with its backup, in the order
// of the replacement (DATAZ, then DATAZ.names): a process that starts in the folder finishes or undoes
// an import killed half-way (files/interrupted_replacement.h).
std::vector<files::KeptName> replaced_files();

// Imports settings.file into DATAZ in the current folder.
ImportOutcome run_import(const ImportSettings& settings);

}  // namespace qv::import
