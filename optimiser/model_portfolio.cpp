/*
 * Turns an assumed S&P and Treasury-bill return into expected returns of the investments, then of
 * the ten optimum portfolios. The investments come first because each portfolio sums their returns
 * weighted by optport. A positive money-market share shrinks those weights and adds its own return
 * at the end.
 */
#include "optimiser/model_portfolio.h"

#include "model/decimal_reading.h"
#include "model/figure_scales.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

namespace {

// The capital-asset-pricing return under the model, scaled by the
// investment's historical mean return over its historical pricing return.
float expected_return(const WorkingState& ws, int i, double bills, float premium) {
  const double e = fraction_from_percent(bills) + static_cast<double>(ws.beta[i]) * premium;
  const double historical_pricing = static_cast<double>(ws.beta[i]) * ws.riskprem + ws.tblavg;
  // With e = 0.10, alpha 0.02 and historical pricing 0.08 this gives 0.10 + 0.002 / 0.08 = 0.125.
  return static_cast<float>(e + quotient_or_undefined(e * ws.alpha[i], historical_pricing));
}

}  // namespace

ModelReturns model_portfolio(const PlanState& plan, const WorkingState& ws) {
  ModelReturns out;
  const double s = decimal_field_value(plan.sppcnt);
  const double t = decimal_field_value(plan.tblcnt);
  out.riskprem = static_cast<float>(fraction_from_percent(s - t));
  for (int i = 1; i <= plan.data.n; ++i) out.xnewret[i] = expected_return(ws, i, t, out.riskprem);

  const double p = decimal_field_value(plan.mmport);
  const double r = decimal_field_value(plan.mmpcnt);
  // Each portfolio's sum over the investments in order.
  auto& sum = out.cumport;
  if (p > 0.0) {
    const double kept = 1.0 - fraction_from_percent(p);
    // A NaN return makes all ten sums NaN, even where its weight is 0.
    for (int i = 1; i <= plan.data.n; ++i)
      for (int k = 1; k <= 10; ++k)
        sum[k] = static_cast<float>(sum[k] + kept * plan.solution.sets.optport[i][k] * out.xnewret[i]);
    // Share and return are both percentages, hence two conversions: 20 and 5 add 0.01.
    const double money_market = fraction_from_percent(fraction_from_percent(p) * r);
    for (int k = 1; k <= 10; ++k) sum[k] = static_cast<float>(sum[k] + money_market);
  } else {
    for (int i = 1; i <= plan.data.n; ++i)
      for (int k = 1; k <= 10; ++k)
        sum[k] = static_cast<float>(sum[k] + static_cast<double>(plan.solution.sets.optport[i][k]) * out.xnewret[i]);
  }
  return out;
}

}  // namespace qv::optimiser
