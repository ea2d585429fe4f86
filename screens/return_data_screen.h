// Reading the return data file, and what the user sees when it cannot be read.
#pragma once

#include "files/regular_file.h"
#include "screen/screen.h"
#include "screens/run_context.h"
#include "stats/return_data.h"

namespace qv::screens {

// "DATAZ" read whole into `records`, with each series' header from
// DATAZ.names where that file belongs to it; the read of DATAZ, which says
// why when it failed (and `records` is then left as it was).
files::FileRead load_return_data(stats::ReturnRecords& records);

// Reads "DATAZ" from the current directory, whole and once, into the records
// that the name fields are checked against and subdisk reads. When the file
// cannot be read, shows why, waits for a key, notes the failure in `failure`
// and ends the run.
Next read_return_data(screen::Screen& io, stats::ReturnRecords& records, Failure& failure);

}  // namespace qv::screens
