// Reading the return data file, and what the user sees when it cannot be read.
#pragma once

#include "screen/screen.h"
#include "screens/run_context.h"
#include "stats/return_data.h"

namespace qv::screens {

// Reads "DATAZ" from the current directory, whole and once, into the records
// that the name fields are checked against and subdisk reads. When the file
// cannot be read, shows why, waits for a key, notes the failure in `failure`
// and ends the run.
Next read_return_data(screen::Screen& io, stats::ReturnRecords& records, Failure& failure);

}  // namespace qv::screens
