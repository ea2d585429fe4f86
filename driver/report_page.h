// The run's report page, written when the run ends.
#pragma once

#include "driver/program.h"
#include "files/atomic_replace.h"

namespace qv::driver {

// Writes "<code>.html" from what the run recorded and captured.
files::WriteOutcome write_run_report(Program& pg);

}  // namespace qv::driver
