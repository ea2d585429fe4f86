// The optimum portfolio plan, start to end, and the model portfolio screens.
#include "screens/plan_screens.h"

#include <cstring>
#include <string>

#include "clientfiles/client_files.h"
#include "model/decimal_reading.h"
#include "model/figure_format.h"
#include "model/figure_scales.h"
#include "model/figure_slot.h"
#include "optimiser/dependent_returns.h"
#include "optimiser/model_portfolio.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/plan_sets.h"
#include "optimiser/plan_setup.h"
#include "screens/client_files_screen.h"
#include "screens/plan_results.h"
#include "screens/report_record.h"
#include "screens/figure_entry.h"

namespace qv::screens {

using optimiser::SetupOutcome;

namespace {

// Column at which a text stands centred on an 80-column line. A text of 35 characters starts at 41
// - 17 = 24 and ends at 58, leaving 23 columns before it and 22 after. The text must fit the line,
// since one of 82 characters would already give column 0.
int centred(const char* text) { return 41 - static_cast<int>(std::strlen(text)) / 2; }

// No figure of a failed set-up is shown: only why, then the run ends. The
// screen is captured, so the record of a scripted run says why it ended.
void no_optimum_portfolios(RunContext& ctx, SetupOutcome outcome) {
  auto& io = ctx.io;
  const char* heading = "NO OPTIMUM PORTFOLIOS CAN BE FORMED";
  const std::string reason = optimiser::setup_failure_reason(outcome, ctx.plan);
  io.clrscr();
  io.tput(9, centred(heading), heading);
  io.tput(11, centred(reason.c_str()), reason.c_str());
  // Captured before the prompt is written, so the capture holds the reason without the prompt.
  ctx.capture.afilescr();
  io.tput(13, 31, "PRESS ANY KEY TO END");
  io.keyin();
}

}  // namespace

// Each step needs the one before: the client files fill the plan, the sets are formed from it, and
// the reports draw those sets. A failure at any of the first steps returns end_run before newall
// is reached.
Next portman(RunContext& ctx) {
  auto& plan = ctx.plan;
  // Written just before: a file that cannot be read back would leave the
  // plan to work on figures of no one's.
  clientfiles::ReadResult read = clientfiles::secfile(plan, ctx.files);
  // The second file is read even when the first read failed; the next line then keeps the first
  // failure, so that is the one reported.
  const clientfiles::ReadResult covariances = clientfiles::varfile(plan, ctx.files);
  if (read.ok()) read = covariances;
  if (!read.ok()) {
    client_file_failure(ctx, read.path, ClientFileFault::not_read_back, read.reason);
    return Next::end_run;
  }
  const PlanSets& sets = form_sets(plan, ctx.ws, ctx.long_only, ctx.settings);
  if (sets.setup != SetupOutcome::ok) {
    no_optimum_portfolios(ctx, sets.setup);
    return Next::end_run;
  }
  if (efront(ctx) == Next::end_run) return Next::end_run;
  newall(ctx);
  // newall has already captured the portfolios. The money-market screen now showing is captured
  // only when a positive share has put a mix on it.
  if (optimiser::money_market_share(plan) > 0.0) ctx.capture.afilescr();
  ctx.io.tput(23, 35, "PRESS RETURN TO END");
  ctx.io.keyin();
  return Next::go_on;
}

namespace {

// The plan keeps the last model's returns, for the report page.
void record_model(const optimiser::ModelReturns& m, PlanState& plan) {
  // Both arrays count from 1. The model's ten portfolio returns go into row 0 of cumport, from
  // which model_pass prints them.
  for (int i = 1; i <= plan.data.n; ++i) plan.xnewret[i] = m.xnewret[i];
  for (int k = 1; k <= 10; ++k) plan.cumport[0][k] = m.cumport[k];
}

// One model from prompts to capture. The four typed fields live in the plan, so a further pass
// starts from the values typed in the pass before.
void model_pass(RunContext& ctx) {
  auto& io = ctx.io;
  auto& plan = ctx.plan;
  io.clrscr();
  io.printf("%s", "MODEL PORTFOLIO");
  io.tput(io.wherey(), 5, "MM Portfolio %: ");
  prompt_figure(io, plan.mmport, io.wherey() - 1, io.wherex() + 3, HelpField::money_market_share, FigureKind::share);
  io.tput(io.wherey() - 1, io.wherex() + 3, "MM Return %: ");
  prompt_figure(io, plan.mmpcnt, io.wherey() - 1, io.wherex() + 3, HelpField::money_market_return);
  io.tput(io.wherey(), 5, "S&P %: ");
  prompt_figure(io, plan.sppcnt, io.wherey() - 1, io.wherex() + 3, HelpField::model_market_return);
  io.tput(io.wherey() - 1, io.wherex() + 3, "TBL %: ");
  prompt_figure(io, plan.tblcnt, io.wherey() - 1, io.wherex() + 3, HelpField::model_bills_return);

  io.printf("\n");
  io.printf("%s", "FUNDS ");
  for (int i = 1; i <= plan.data.n; ++i) {
    // Two blanks after a 5-character name make a step of seven columns, the same step as the
    // returns printed below.
    io.gotoxy(io.wherex() + 2, io.wherey());
    io.printf("%s", plan.data.a_str[i]);
  }
  io.printf("\n");
  io.printf("%s", "RETURN");
  // Must stand after the prompts, whose fields are in the plan passed here, and before both RETURN
  // lines, which print what record_model copies into the plan.
  record_model(optimiser::model_portfolio(plan, ctx.ws), plan);
  for (int i = 1; i <= plan.data.n; ++i) {
    io.gotoxy(7 * i + 1, io.wherey());
    io.printf("%s", slot_figure(marked_figure("%5.2f", percent_from_fraction(plan.xnewret[i]), '%')).c_str());
  }
  // A positive money-market share moves the portfolios' line down by one.
  if (decimal_field_value(plan.mmport) > 0.0) io.printf("\n");
  io.printf("\n");
  io.printf("%s", "RETURN");
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(7 * k + 1, io.wherey());
    io.printf("%s", slot_figure(marked_figure("%5.2f", percent_from_fraction(plan.cumport[0][k]), '%')).c_str());
  }
  // The plan holds only the latest model, so each pass adds its own record here, once the returns
  // are in the plan.
  ctx.record.models.push_back(model_record(plan));
  io.printf("\n");
  ctx.capture.afilescr();
}

}  // namespace

// At least one model is always shown, and any key but y or Y ends the loop.
void model(RunContext& ctx) {
  auto& io = ctx.io;
  char answer = 0;
  do {
    model_pass(ctx);
    io.gotoxy(1, io.wherey());
    io.printf("%s", "MORE MODELS y/n ? ");
    answer = static_cast<char>(io.keyin());
  } while (answer == 'y' || answer == 'Y');
  io.tput(23, 35, "PRESS ANY KEY TO EXIT");
  io.keyin();
}

}  // namespace qv::screens
