// The run's report page, written when the run ends.
#pragma once

#include "files/atomic_replace.h"
#include "screens/run_context.h"

namespace qv::driver {

// Writes "<code>.html" from what the run recorded and captured.
files::WriteOutcome write_run_report(screens::RunContext& ctx);

}  // namespace qv::driver
