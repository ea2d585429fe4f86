#include "driver/report_page.h"

#include "model/sets_rule.h"
#include "report/report_file.h"
#include "report/report_page.h"

namespace qv::driver {

files::WriteOutcome write_run_report(Program& pg) {
  report::RunReport& record = pg.record;
  record.periods = pg.ws.obvs > 0 ? pg.ws.obvs : kPeriods;
  record.sets_rule = sets_rule_words(pg.plan.solution.sets.sets_method);
  record.data_description = pg.returns.description;
  record.screens = pg.capture.images();
  return report::write_report_page(report::report_file_name(record.client_code), report::build_report_page(record));
}

}  // namespace qv::driver
