// What the run wrote, told once the terminal is the user's again: a line per
// kind of result, so a newcomer finds the report page and the other files.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "screens/run_context.h"

namespace qv::driver {

// "Report: AB.html", "Screens: alocdump", "Client files: AB  1 to AB  4",
// each only when the run wrote it; none when it wrote nothing.
std::vector<std::string> results_lines(const screens::RunContext& ctx, bool report_written);

// Writes `lines` to `out`, starting on a new line when the cursor was left
// past the line's start (after ALT-X it stands on the closing message).
void print_results(std::FILE* out, const std::vector<std::string>& lines, bool cursor_mid_line);

}  // namespace qv::driver
