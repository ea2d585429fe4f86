#include "driver/results_lines.h"

#include "report/report_file.h"

namespace qv::driver {

std::vector<std::string> results_lines(const screens::RunContext& ctx, ReportLine report) {
  std::vector<std::string> lines;
  if (report != ReportLine::none)
    lines.push_back("Report: " + report::report_file_name(ctx.ws.namee) +
                    (report == ReportLine::kept_earlier ? " (kept from an earlier run)" : ""));
  if (ctx.capture.file_holds_screens()) lines.push_back("Screens: alocdump");
  if (ctx.client_files_written)
    lines.push_back(std::string("Client files: ") + ctx.files.vfile1 + " to " +
                    (ctx.settings ? ctx.files.vfile5 : ctx.files.vfile4));
  return lines;
}

void print_results(std::FILE* out, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
}

}  // namespace qv::driver
