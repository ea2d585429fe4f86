// Writing the client files after the statistics, and what the user sees when
// one cannot be written.
#pragma once

#include "screens/run_context.h"

namespace qv::screens {

// Writes the four client files; when one cannot be written, says which and
// ends the run: the plan must never work on stale or missing client files.
Next write_client_files(RunContext& ctx);

}  // namespace qv::screens
