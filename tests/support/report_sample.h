// The run's figures of a full run of the shipped sample data, as the screens
// showed them: client AB, SMALL, GOVT, CORP and CPI, a money-market share of
// 40 at 4.5 percent, and two models (S&P 12 and 8, Treasury bills 5).
#pragma once

#include <string_view>
#include <vector>

#include "report/run_report.h"

namespace qv::testing {

// The screens of a capture file as the run's capture keeps them: 24 lines
// each, without their CR LF; a last one cut short keeps the lines it has.
std::vector<report::CapturedScreen> screens_of_capture_file(std::string_view bytes);

// `capture` is that run's capture file (tests/fixtures/sample_run.alocdump).
report::RunReport sample_run_report(std::string_view capture);

}  // namespace qv::testing
