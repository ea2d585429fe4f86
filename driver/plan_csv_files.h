// The plan as CSV files beside the report page: "<code>.csv", the ten
// optimum portfolios, and for a client with settings
// "<code>-recommended.csv", the recommended portfolio.
#pragma once

#include <string>
#include <vector>

#include "files/atomic_replace.h"
#include "screens/run_context.h"

namespace qv::driver {

struct PlanCsvOutcome {
  files::WriteOutcome write;       // the first file that failed, if any
  std::vector<std::string> written;  // the names written, in order
};

// Writes each file the run got as far as: the optimum portfolios' once they
// were shown, the recommendation's once it was. A run that ended before
// them leaves the files of an earlier run as they are.
PlanCsvOutcome write_plan_csv_files(const screens::RunContext& ctx);

// Replaces the CSV file `name` with `text` as the run's CSV files are
// written: not flushed (the files are the plan's figures for a spreadsheet,
// written again by the next run); an existing file keeps its mode and owner.
files::WriteOutcome replace_csv(const std::string& name, const std::string& text);

}  // namespace qv::driver
