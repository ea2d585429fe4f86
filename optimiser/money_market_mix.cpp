#include "optimiser/money_market_mix.h"

#include <cstdlib>

#include "optimiser/figure_text.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

double money_market_share(const PlanState& plan) { return std::atof(plan.mmport); }

MoneyMarketMix compute_money_market_mix(const PlanState& plan) {
  MoneyMarketMix mix;
  const double share = money_market_share(plan);
  const double m = share / 100.0;
  const double r = std::atof(plan.mmpcnt) / 100.0;
  for (int k = 1; k <= 10; ++k) {
    mix.shown_return[k] = ((r * share) / 100.0 + (1.0 - m) * plan.retrisk[k]) * 100.0;
    // The money-market position is taken as riskless; the figure is measured
    // against the return of the unmixed portfolio.
    mix.shown_rr[k] = quotient_or_undefined((1.0 - m) * plan.devport[k], plan.retrisk[k]) * 100.0;
    mix.shown_beta[k] = (1.0 - m) * plan.porbeta[k];
    for (int i = 1; i <= plan.n; ++i) mix.shown_weight[i][k] = plan.optport[i][k] * (1.0 - m) * 100.0;
  }
  return mix;
}

void money_market_entries_and_mix(PlanContext& ctx) {
  auto& io = ctx.io;
  auto& plan = ctx.plan;
  io.clrscr();
  io.tput(io.wherey(), io.wherex(), "MM Portfolio : ");
  io.prompt(plan.mmport, 5, io.wherey() - 1, io.wherex() + 3);
  io.tput(io.wherey() - 1, io.wherex() + 3, "MM Return : ");
  io.prompt(plan.mmpcnt, 5, io.wherey() - 1, io.wherex() + 3);
  io.printf("\n");
  if (!(money_market_share(plan) > 0.0)) return;

  const MoneyMarketMix mix = compute_money_market_mix(plan);
  io.printf("\n");
  io.printf("%s", "RETURN");
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(io.wherex() + 1, io.wherey());
    io.printf("%s", marked_figure("%5.2f", mix.shown_return[k], '%').c_str());
  }
  io.printf("\n");
  io.printf("%s", "R/R % ");
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(io.wherex() + 1, io.wherey());
    io.printf("%s", marked_figure("%5.1f", mix.shown_rr[k], '%').c_str());
  }
  io.printf("\n");
  io.printf("%s", "BETA  ");
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(io.wherex() + 1, io.wherey());
    io.printf("%s", marked_figure("%5.2f", mix.shown_beta[k], ' ').c_str());
  }
  for (int k = 1; k <= 10; ++k)
    for (int i = 1; i <= plan.n; ++i) {
      io.tput(i + 6, 1, plan.a_str[i]);
      io.fdzput(i + 6, 7 * k, static_cast<float>(mix.shown_weight[i][k]));
    }
}

}  // namespace qv::optimiser
