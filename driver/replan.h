// quorvant --replan: every client of the folder (or those named) planned
// again on the current return data, as a run with Enter through every field
// plans it, without a screen, and a table of what changed.
#pragma once

#include <string>
#include <vector>

namespace qv::driver {

struct ReplanRequest {
  std::vector<std::string> codes;  // 4 characters each, filled with blanks; empty: every client
  bool long_only = false;
  bool dry_run = false;
};

// Runs the re-plan in the current folder, which the caller holds, and
// returns the exit status: 0 when every client was re-planned, 6 when one
// could not be, 3 when a file could not be written (over 6), 4 when DATAZ
// cannot be read. The table goes to standard output and, unless this is a
// dry run, to replan.csv; a count of the clients not re-planned to standard
// error.
int replan_command(const ReplanRequest& request);

// The table's CSV file.
inline constexpr const char* kReplanTableFile = "replan.csv";

}  // namespace qv::driver
