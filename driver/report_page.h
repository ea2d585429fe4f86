// The run's report page, written when the run ends.
#pragma once

#include "files/atomic_replace.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "report/run_report.h"
#include "screens/run_context.h"
#include "stats/return_data.h"

namespace qv::driver {

struct ReportOutcome {
  files::WriteOutcome write;  // ok when the page was written, or kept
  // An earlier run's page that shows a plan stands at the name and this run
  // has none: that page was kept and this run's not written.
  bool kept_earlier = false;
  // The earlier page could not be read (no right to, a failing disk), so it
  // may show a plan: it was kept all the same.
  bool earlier_unread = false;
};

// Writes "<code>.html" from what the run recorded and captured, unless an
// earlier page is to be kept there.
ReportOutcome write_run_report(screens::RunContext& ctx);

// The facts of the run the page states beside its figures: the periods, the
// rule of the sets and what the return data says of itself.
void record_run_facts(report::RunReport& record, const WorkingState& ws, const PlanState& plan,
                      const stats::ReturnRecords& returns);

// Writes "<code>.html" of `record` (client_code names it), unless it has no
// plan and an earlier page that shows one is to be kept there.
ReportOutcome write_report(const report::RunReport& record);

}  // namespace qv::driver
