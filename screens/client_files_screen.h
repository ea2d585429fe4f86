// Writing the client files after the statistics, and what the user sees when
// one cannot be written.
#pragma once

#include <string>

#include "screens/run_context.h"

namespace qv::screens {

// Writes the four client files, and the settings file when the run has
// settings; when one cannot be written, says which and
// ends the run: the plan must never work on stale or missing client files.
Next write_client_files(RunContext& ctx);

// For a client with settings, once the money-market screen is completed:
// its two entries as typed are kept in the settings file, which alone is
// replaced when they differ from those it holds, so the next run's fields
// start with them. A file that cannot be written ends the run as above.
Next keep_money_market_entries(RunContext& ctx);

enum class ClientFileFault { not_written, not_read_back };

// The screen that ends a run whose client file `path` failed, captured, then
// a key; notes the failure with its `reason` in ctx.failure. The caller ends
// the run.
void client_file_failure(RunContext& ctx, const std::string& path, ClientFileFault fault, const std::string& reason);

}  // namespace qv::screens
