// What the run wrote, told once the terminal is the user's again: a line per
// kind of result, so a newcomer finds the report page and the other files.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "screens/run_context.h"

namespace qv::driver {

// What became of the run's report page.
enum class ReportLine { none, written, kept_earlier, kept_unread };

// "Report: AB.html" (or "Report: AB.html (kept from an earlier run)", or
// "Report: AB.html (kept: the earlier page could not be read)"),
// "Plan as CSV: AB.csv and AB-recommended.csv" (the CSV files written,
// `csv_files`), "Screens: alocdump", "Client files: AB  1 to AB  4", "Old
// settings: AB  5.old (...)", each only when the run wrote it; none when it
// wrote nothing.
std::vector<std::string> results_lines(const screens::RunContext& ctx, ReportLine report,
                                       const std::vector<std::string>& csv_files);

// Writes `lines` to `out`; the terminal's last screen has left the cursor at
// the start of a line.
void print_results(std::FILE* out, const std::vector<std::string>& lines);

}  // namespace qv::driver
