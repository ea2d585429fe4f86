// The report record of a run of the shipped sample data for a client with
// settings: the sample run's record (support/report_sample.h) planned within
// limits on each weight, with its frontier lines, the client limits and a
// recommended portfolio for a target risk, all worked out by the optimiser
// from the record's statistics as the screens would.
#pragma once

#include <string_view>

#include "report/run_report.h"

namespace qv::testing {

// The limits (percent): SMALL at most 30, GOVT at least 20, CORP free, CPI
// 5 to 40. Rate 4.5 (the money-market return), target risk 6 percent,
// 100,000.00 to invest, of which 20,000.00 held in GOVT and CORP priced at
// 12.34 a unit.
report::RunReport settings_run_report(std::string_view capture);

}  // namespace qv::testing
