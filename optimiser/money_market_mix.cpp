#include "optimiser/money_market_mix.h"

#include "model/decimal_reading.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

double money_market_share(const PlanState& plan) { return decimal_field_value(plan.mmport); }

MoneyMarketMix compute_money_market_mix(const PlanState& plan) {
  MoneyMarketMix mix;
  const double share = money_market_share(plan);
  const double m = share / 100.0;
  const double r = decimal_field_value(plan.mmpcnt) / 100.0;
  const PlanSolution& solution = plan.solution;
  const PlanSets& sets = solution.sets;
  for (int k = 1; k <= 10; ++k) {
    mix.shown_return[k] = ((r * share) / 100.0 + (1.0 - m) * sets.retrisk[k]) * 100.0;
    // The money-market position is taken as riskless; the figure is measured
    // against the return of the unmixed portfolio.
    mix.shown_rr[k] = quotient_or_undefined((1.0 - m) * solution.devport[k], sets.retrisk[k]) * 100.0;
    mix.shown_beta[k] = (1.0 - m) * solution.porbeta[k];
    for (int i = 1; i <= plan.data.n; ++i) mix.shown_weight[i][k] = sets.optport[i][k] * (1.0 - m) * 100.0;
  }
  return mix;
}

}  // namespace qv::optimiser
