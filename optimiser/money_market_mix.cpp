/*
 * Blends each of the ten sets with one money-market holding of share m: a set's figures shrink by
 * 1 - m, and only the return gains a term from the money market itself. The plan is only read, and
 * devport and porbeta must already be filled, as compute_optimum_portfolios does.
 */
#include "optimiser/money_market_mix.h"

#include "model/decimal_reading.h"
#include "model/figure_scales.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

double money_market_share(const PlanState& plan) { return decimal_field_value(plan.mmport); }

MoneyMarketMix compute_money_market_mix(const PlanState& plan) {
  MoneyMarketMix mix;
  const double share = money_market_share(plan);
  const double m = fraction_from_percent(share);
  const double r = fraction_from_percent(decimal_field_value(plan.mmpcnt));
  const PlanSolution& solution = plan.solution;
  const PlanSets& sets = solution.sets;
  for (int k = 1; k <= 10; ++k) {
    // r is a fraction but share a percentage, so their product needs one division by 100: 20% at
    // 5% gives 0.01.
    mix.shown_return[k] = percent_from_fraction(fraction_from_percent(r * share) + (1.0 - m) * sets.retrisk[k]);
    // The money-market position is taken as riskless; the figure is measured
    // against the return of the unmixed portfolio.
    mix.shown_rr[k] = percent_from_fraction(quotient_or_undefined((1.0 - m) * solution.devport[k], sets.retrisk[k]));
    mix.shown_beta[k] = (1.0 - m) * solution.porbeta[k];
    for (int i = 1; i <= plan.data.n; ++i) mix.shown_weight[i][k] = percent_from_fraction(sets.optport[i][k] * (1.0 - m));
  }
  return mix;
}

}  // namespace qv::optimiser
