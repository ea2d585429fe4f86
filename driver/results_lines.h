// What the run wrote, told once the terminal is the user's again: a line per
// kind of result, so a newcomer finds the report page and the other files.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "driver/program.h"

namespace qv::driver {

// What became of the run's report page.
enum class ReportLine { none, written, kept_earlier };

// "Report: AB.html" (or "Report: AB.html (kept from an earlier run)"),
// "Screens: alocdump", "Client files: AB  1 to AB  4", each only when the run
// wrote it; none when it wrote nothing.
std::vector<std::string> results_lines(const Program& pg, ReportLine report);

// Writes `lines` to `out`, starting on a new line when the cursor was left
// past the line's start (after ALT-X it stands on the closing message).
void print_results(std::FILE* out, const std::vector<std::string>& lines, bool cursor_mid_line);

}  // namespace qv::driver
