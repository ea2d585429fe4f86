/*
 * Turns the state a finished run leaves in its context into text lines, in a fixed order, and
 * prints them; run_program calls both once the report and CSV outcomes are known.
 */
#include "driver/results_lines.h"

#include "clientfiles/stored_settings.h"
#include "report/report_file.h"

namespace qv::driver {

std::vector<std::string> results_lines(const screens::RunContext& ctx, ReportLine report,
                                       const std::vector<std::string>& csv_files) {
  std::vector<std::string> lines;
  // Indexed by ReportLine's value, so the order here must follow the enum: kept_earlier is 2 and
  // picks the third text. The slot for none only fills its place.
  const char* const kept[] = {"", "", " (kept from an earlier run)", " (kept: the earlier page could not be read)"};
  if (report != ReportLine::none)
    lines.push_back("Report: " + report::report_file_name(ctx.ws.namee) + kept[static_cast<int>(report)]);
  if (!csv_files.empty()) {
    std::string line = "Plan as CSV: " + csv_files.front();
    for (std::size_t k = 1; k < csv_files.size(); ++k) line += " and " + csv_files[k];
    lines.push_back(line);
  }
  if (ctx.capture.file_holds_screens()) lines.push_back("Screens: alocdump");
  // The range ends at the settings file, vfile5, only when the client has settings.
  if (ctx.client_files_written)
    lines.push_back(std::string("Client files: ") + ctx.files.vfile1 + " to " +
                    (ctx.settings ? ctx.files.vfile5 : ctx.files.vfile4));
  if (ctx.old_settings_kept)
    lines.push_back("Old settings: " + clientfiles::old_settings_name(ctx.files) + " (the settings file that could not be read)");
  return lines;
}

void print_results(std::FILE* out, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
  // Flushed so these lines come out before the diagnostic run_program then writes to stderr.
  std::fflush(out);
}

}  // namespace qv::driver
