#include "report/report_file.h"

#include "files/atomic_replace.h"
#include "report/html_text.h"

namespace qv::report {

std::string report_file_name(std::string_view client_code) {
  return std::string(without_trailing_blanks(client_code)) + ".html";
}

files::WriteOutcome write_report_page(const std::string& file_name, const std::string& page) {
  // Not flushed: the page is the run's summary for the eye, written again by
  // the next run, and not worth a wait on the disk. It keeps the old page's
  // permissions, so a page the adviser made private stays private.
  return files::replace_file({file_name, page, files::replacement_mode(file_name, 0)}, files::Durability::unflushed);
}

}  // namespace qv::report
