#include "driver/report_page.h"

#include "model/sets_rule.h"
#include "report/report_file.h"
#include "report/report_page.h"

namespace qv::driver {

files::WriteOutcome write_run_report(screens::RunContext& ctx) {
  report::RunReport& record = ctx.record;
  record.periods = ctx.ws.obvs > 0 ? ctx.ws.obvs : kPeriods;
  record.sets_rule = sets_rule_words(ctx.plan.sets_method);
  record.data_description = ctx.returns.description;
  record.screens = ctx.capture.images();
  return report::write_report_page(report::report_file_name(record.client_code), report::build_report_page(record));
}

}  // namespace qv::driver
