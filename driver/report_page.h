// The run's report page, written when the run ends.
#pragma once

#include "driver/program.h"

namespace qv::driver {

// Writes "<code>.html" from what the run recorded and captured; false when
// the page could not be written.
bool write_run_report(Program& pg);

}  // namespace qv::driver
