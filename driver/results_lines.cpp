#include "driver/results_lines.h"

#include "report/report_file.h"

namespace qv::driver {

std::vector<std::string> results_lines(const Program& pg, ReportLine report) {
  std::vector<std::string> lines;
  if (report != ReportLine::none)
    lines.push_back("Report: " + report::report_file_name(pg.ws.namee) +
                    (report == ReportLine::kept_earlier ? " (kept from an earlier run)" : ""));
  if (pg.capture.file_holds_screens()) lines.push_back("Screens: alocdump");
  if (pg.client_files_written)
    lines.push_back(std::string("Client files: ") + pg.files.vfile1 + " to " + pg.files.vfile4);
  return lines;
}

void print_results(std::FILE* out, const std::vector<std::string>& lines, bool cursor_mid_line) {
  if (lines.empty()) return;
  if (cursor_mid_line) std::fputc('\n', out);
  for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
}

}  // namespace qv::driver
