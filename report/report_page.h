// The client report page of a run: one self-contained HTML5 document (no
// script, no other file, no network reference) holding the run's facts, its
// statistics and matrices, the efficient frontier, the optimum portfolios,
// the money-market mix, the model portfolios and every captured screen. Every
// figure in a table is the text the screen shows for it.
#pragma once

#include <string>

#include "report/run_report.h"

namespace qv::report {

std::string build_report_page(const RunReport& run);

}  // namespace qv::report
