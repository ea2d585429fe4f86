#include "driver/report_page.h"

#include <cerrno>

#include "files/regular_file.h"
#include "report/report_file.h"
#include "report/report_page.h"

namespace qv::driver {

void record_run_facts(report::RunReport& record, const WorkingState& ws, const PlanState& plan,
                      const stats::ReturnRecords& returns) {
  record.periods = ws.obvs > 0 ? ws.obvs : kPeriods;
  record.sets_method = plan.solution.sets.sets_method;
  record.data_description = returns.description;
  record.series_headers = returns.headers;
}

ReportOutcome write_report(const report::RunReport& record) {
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

ReportOutcome write_run_report(screens::RunContext& ctx) {
  record_run_facts(ctx.record, ctx.ws, ctx.plan, ctx.returns);
  ctx.record.screens = ctx.capture.images();
  return write_report(ctx.record);
}

}  // namespace qv::driver
