#include "driver/report_page.h"

#include "files/regular_file.h"
#include "report/report_file.h"
#include "report/report_page.h"

namespace qv::driver {

ReportOutcome write_run_report(screens::RunContext& ctx) {
  report::RunReport& record = ctx.record;
  record.periods = ctx.ws.obvs > 0 ? ctx.ws.obvs : kPeriods;
  record.sets_method = ctx.plan.solution.sets.sets_method;
  record.data_description = ctx.returns.description;
  record.screens = ctx.capture.images();
  const std::string name = report::report_file_name(record.client_code);
  // The page at the name is read only when this run has no plan of its own;
  // a page that cannot be read (none there, or not a regular file) is no
  // plan to keep.
  if (!record.plan && !record.statistics_only) {
    const files::FileRead earlier = files::read_regular_file(name);
    if (earlier.ok() && report::keeps_earlier_page(record, earlier.bytes)) return {{}, true};
  }
  return {report::write_report_page(name, report::build_report_page(record)), false};
}

}  // namespace qv::driver
