#include "driver/report_page.h"

#include <cerrno>

#include "files/regular_file.h"
#include "report/report_file.h"
#include "report/report_page.h"

namespace qv::driver {

ReportOutcome write_run_report(screens::RunContext& ctx) {
  report::RunReport& record = ctx.record;
  record.periods = ctx.ws.obvs > 0 ? ctx.ws.obvs : kPeriods;
  record.sets_method = ctx.plan.solution.sets.sets_method;
  record.data_description = ctx.returns.description;
  record.series_headers = ctx.returns.headers;
  record.screens = ctx.capture.images();
  const std::string name = report::report_file_name(record.client_code);
  // The page at the name is read only when this run has no plan of its own.
  // Nothing there, or no regular file, is no plan to keep; a page that is
  // there but cannot be read may show one, and is kept.
  if (!record.plan && !record.statistics_only) {
    const files::FileRead earlier = files::read_regular_file(name);
    if (earlier.ok() && report::keeps_earlier_page(record, earlier.bytes)) return {{}, true, false};
    const bool nothing_to_keep = earlier.ok() || earlier.failure == files::ReadFailure::not_regular ||
                                 (earlier.failure == files::ReadFailure::cannot_open && earlier.error == ENOENT);
    if (!nothing_to_keep) return {{}, true, true};
  }
  return {report::write_report_page(name, report::build_report_page(record)), false, false};
}

}  // namespace qv::driver
