// `quorvant --import`: the import run as a command, without the screens.
#pragma once

#include "import/import_settings.h"

namespace qv::driver {

// Imports the CSV into DATAZ, prints the summary on standard output or the
// one line of the error on standard error, and gives the exit status.
int import_command(const import::ImportSettings& settings);

}  // namespace qv::driver
