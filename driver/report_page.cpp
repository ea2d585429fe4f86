#include "driver/report_page.h"

#include "files/regular_file.h"
#include "report/report_file.h"
#include "report/report_page.h"

namespace qv::driver {

void record_run_facts(report::RunReport& record, const WorkingState& ws, const PlanState& plan,
                      const stats::ReturnRecords& returns) {
  record.periods = ws.obvs > 0 ? ws.obvs : kPeriods;
  record.sets_method = plan.solution.sets.sets_method;
  record.data_description = returns.description;
}

ReportOutcome write_report(const report::RunReport& record) {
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

ReportOutcome write_run_report(screens::RunContext& ctx) {
  record_run_facts(ctx.record, ctx.ws, ctx.plan, ctx.returns);
  ctx.record.screens = ctx.capture.images();
  return write_report(ctx.record);
}

}  // namespace qv::driver
