#include "optimiser/optimum_portfolios.h"

#include <cmath>

#include "model/figure_scales.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws) {
  OptimumPortfolios out;
  const int n = plan.data.n;
  const PlanSets& sets = plan.solution.sets;
  float required[11];
  for (int k = 1; k <= 10; ++k) required[k] = static_cast<float>(plan_from_fraction(sets.retrisk[k]));
  // The closed form's risk is taken from its coefficients, the exact
  // frontier's sets' (long-only or within limits) from their stored weights.
  const bool exact = is_exact_frontier(sets.sets_method);
  float variance[11];
  for (int k = 1; k <= 10; ++k)
    variance[k] = exact ? set_variance(plan, sets.optport, k) : frontier_variance(plan, required[k]);
  // Each portfolio's beta, summed over the investments in order.
  float beta[11] = {};
  for (int i = 1; i <= n; ++i) {
    const double investment_beta = ws.beta[i];
    for (int k = 1; k <= 10; ++k)
      beta[k] = static_cast<float>(beta[k] + static_cast<double>(sets.optport[i][k]) * investment_beta);
  }
  for (int k = 1; k <= 10; ++k) {
    const float t2 = required[k];
    out.shown_return[k] = percent_from_fraction(fraction_from_plan(t2));
    const double risk = std::sqrt(static_cast<double>(variance[k]));
    out.shown_risk[k] = percent_from_fraction(fraction_from_plan(risk));
    plan.solution.devport[k] = static_cast<float>(fraction_from_plan(risk));
    out.shown_rr[k] = percent_from_fraction(quotient_or_undefined(risk, t2));
    plan.solution.porbeta[k] = beta[k];
  }
  out.sp_rr = percent_from_fraction(quotient_or_undefined(ws.sp_deviation, ws.spavg));
  return out;
}

}  // namespace qv::optimiser
