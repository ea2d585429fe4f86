/*
 * Prompts for the money-market share and return, has them recorded, and prints the mix for ten
 * portfolios when the recording hands one back. The stored entries are put into the plan before
 * the prompts, which start from them, and the recording follows the prompts because it reads the
 * fields they fill.
 */
#include "screens/plan_screens.h"

#include "model/figure_format.h"
#include "model/figure_slot.h"
#include "screens/figure_entry.h"
#include "optimiser/money_market_mix.h"
#include "screens/plan_results.h"
#include "screens/weight_slot.h"

namespace qv::screens {

void money_market_entries_and_mix(RunContext& ctx, const optimiser::OptimumPortfolios& figures) {
  auto& io = ctx.io;
  auto& plan = ctx.plan;
  start_money_market_fields(ctx.plan, ctx.settings);
  io.clrscr();
  io.tput(io.wherey(), io.wherex(), "MM Portfolio : ");
  prompt_figure(io, plan.mmport, io.wherey() - 1, io.wherex() + 3, HelpField::money_market_share, FigureKind::share);
  io.tput(io.wherey() - 1, io.wherex() + 3, "MM Return : ");
  prompt_figure(io, plan.mmpcnt, io.wherey() - 1, io.wherex() + 3, HelpField::money_market_return);
  io.printf("\n");
  const std::optional<optimiser::MoneyMarketMix> shown = record_money_market(plan, figures, ctx.record, ctx.plan_csv);
  // Without a positive share there is no mix, and the screen ends with the two entries.
  if (!shown) return;
  const optimiser::MoneyMarketMix& mix = *shown;
  io.printf("\n");
  io.printf("%s", "RETURN");
  for (int k = 1; k <= 10; ++k) {
    // Portfolio k has a slot of seven columns: the first starts at column 8, the tenth at 71.
    io.gotoxy(7 * k + 1, io.wherey());
    io.printf("%s", slot_figure(marked_figure("%5.2f", mix.shown_return[k], '%')).c_str());
  }
  io.printf("\n");
  io.printf("%s", "R/R % ");
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(7 * k + 1, io.wherey());
    io.printf("%s", slot_figure(marked_figure("%5.1f", mix.shown_rr[k], '%')).c_str());
  }
  io.printf("\n");
  io.printf("%s", "BETA  ");
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(7 * k + 1, io.wherey());
    io.printf("%s", slot_figure(marked_figure("%5.2f", mix.shown_beta[k], ' ')).c_str());
  }
  // These rows are fixed by i + 6, while the lines above follow the cursor, so a line added above
  // can run into the weights.
  for (int k = 1; k <= 10; ++k)
    for (int i = 1; i <= plan.data.n; ++i) {
      io.tput(i + 6, 1, plan.data.a_str[i]);
      put_weight(io, i + 6, 7 * k, static_cast<float>(mix.shown_weight[i][k]));
    }
}

}  // namespace qv::screens
