/*
 * Has the ten optimum portfolios worked out and recorded, draws them one column each, and goes on
 * to the money-market entries with the same figures. The drawing also reads betas and weights from
 * the plan, so the recording step has to run first.
 */
#include "model/figure_scales.h"
#include "screens/plan_screens.h"

#include "model/figure_format.h"
#include "model/figure_slot.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/optimum_portfolios.h"
#include "screens/plan_results.h"
#include "screens/weight_slot.h"

namespace qv::screens {

namespace {

void show_optimum_portfolios(RunContext& ctx, const optimiser::OptimumPortfolios& figures) {
  auto& io = ctx.io;
  const auto& plan = ctx.plan;
  io.clrscr();
  // Only the columns at 7 * k move, from 7 to 70; the labels and names are written again at the
  // same place on each pass.
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(1, 3);
    io.printf("%s", "RETURN");
    io.gotoxy(7 * k, 3);
    io.printf("%s", slot_figure(marked_figure("%5.2f", figures.shown_return[k], '%')).c_str());
    io.gotoxy(1, 5);
    io.printf("%s", "RISK");
    io.gotoxy(7 * k, 5);
    io.printf("%s", slot_figure(marked_figure("%5.2f", figures.shown_risk[k], '%')).c_str());
    io.gotoxy(1, 7);
    io.printf("%s", "R/R%");
    io.gotoxy(7 * k, 7);
    io.printf("%s", slot_figure(marked_figure("%5.1f", figures.shown_rr[k], '%')).c_str());
    io.gotoxy(1, 8);
    io.printf("%s", "BETA");
    io.gotoxy(1, 10);
    io.printf("%s", "NAME");
    for (int i = 1; i <= plan.data.n; ++i) {
      io.tput(i + 10, 1, plan.data.a_str[i]);
      // The sets hold weights as fractions, so 0.25 is shown as 25 percent.
      put_weight(io, i + 10, 7 * k, static_cast<float>(percent_from_fraction(plan.solution.sets.optport[i][k])));
    }
    io.gotoxy(7 * k, 8);
    io.printf("%s", slot_figure(format_statistic("%5.2f", plan.solution.porbeta[k])).c_str());
  }
  io.gotoxy(1, 1);
  io.printf("%s", "OPTIMUM PORTFOLIOS");
  io.gotoxy(30, 1);
  io.printf("%s", "S&P  R/R%: ");
  io.printf("%s", marked_figure("%5.1f", figures.sp_rr, '%').c_str());
  io.gotoxy(50, 1);
  // The market's beta against itself is 1 by definition, so it is written as a constant.
  io.printf("%s%3.2f", "Beta: ", 1.0);
  // The capture records how the portfolios were made.
  const SetsMethod rule = plan.solution.sets.sets_method;
  // Sets made by neither rule get no tag in the heading.
  if (is_within_limits(rule) || is_long_only(rule)) {
    io.gotoxy(63, 1);
    io.printf("%s", is_within_limits(rule) ? "LIMITS" : "LONG-ONLY");
  }
}

}  // namespace

void newall(RunContext& ctx) {
  auto& io = ctx.io;
  const optimiser::OptimumPortfolios figures =
      record_optimum_portfolios(ctx.plan, ctx.ws, ctx.settings, ctx.record, ctx.plan_csv);
  show_optimum_portfolios(ctx, figures);
  // Captured before the key prompt is written, which keeps the prompt out of the capture.
  ctx.capture.afilescr();
  io.tput(22, 30, "PRESS RETURN TO CONTINUE");
  io.keyin();
  money_market_entries_and_mix(ctx, figures);
}

}  // namespace qv::screens
