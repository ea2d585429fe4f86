#include "report/report_file.h"

#include "files/atomic_replace.h"
#include "report/html_text.h"

namespace qv::report {

std::string report_file_name(std::string_view client_code) {
  return std::string(without_trailing_blanks(client_code)) + ".html";
}

bool page_holds_plan(std::string_view page) { return page.find("id=\"portfolios-table\"") != std::string_view::npos; }

bool keeps_earlier_page(const RunReport& run, std::string_view earlier_page) {
  return !run.statistics_only && !run.plan && page_holds_plan(earlier_page);
}

files::WriteOutcome write_report_page(const std::string& file_name, const std::string& page) {
  // Not flushed: the page is the run's summary for the eye, written again by
  // the next run, and not worth a wait on the disk. It keeps the old page's
  // permissions, so a page the adviser made private stays private.
  return files::replace_file({file_name, page, files::replacement_mode(file_name, 0)}, files::Durability::unflushed);
}

}  // namespace qv::report
