// The report page on disk: its name from the client code, and a write that
// never leaves half a page and never writes through a link planted at the
// name.
#pragma once

#include <string>
#include <string_view>

#include "files/atomic_replace.h"
#include "report/run_report.h"

namespace qv::report {

// "<code>.html" with the client code's trailing blanks removed: "AB.html",
// "STAT.html".
std::string report_file_name(std::string_view client_code);

// Whether a page holds a plan: the table of the optimum portfolios that
// every page with a plan has.
bool page_holds_plan(std::string_view page);

// Whether the page of `run` is not to be written over `earlier_page`, the
// page already at its name: a page that shows a plan is never replaced by
// one without a plan (a run that ended before its optimum portfolios). A
// statistics run's page holds no plan and replaces the one before it.
bool keeps_earlier_page(const RunReport& run, std::string_view earlier_page);

// Writes `page` to a new temporary file "<file_name>.tmpXXXXXX" beside it
// (created exclusively, never through a link, mode 0666 less the umask) and
// puts it in place of `file_name`: swapped with the page that stands there,
// which is then removed, so the name never stands empty. A link at
// `file_name` is itself replaced, its target left alone. On any failure (a
// folder at the name, a full disk, no write permission) the outcome says
// which step failed and why, and no temporary file is left behind.
files::WriteOutcome write_report_page(const std::string& file_name, const std::string& page);

}  // namespace qv::report
