// Reading the return data file, and what the user sees when it is missing.
#pragma once

#include "model/working_state.h"
#include "screen/screen.h"
#include "screens/run_context.h"

namespace qv::screens {

// Reads "DATAZ" from the current directory into the working state; when the
// file cannot be opened, shows the message, waits for a key and ends the run.
Next subdisk(WorkingState& ws, screen::Screen& io);

}  // namespace qv::screens
