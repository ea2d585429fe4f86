/*
 * Turns the ten required returns in retrisk into portfolios, working out weights first, then
 * variance and beta, then the shown percentages. Weights come from c and t[1], or from lowgt for
 * long-only sets, so these must be filled beforehand. Besides the returned figures, devport,
 * porbeta and optport are written back into plan, where compute_money_market_mix reads them.
 */
#include "optimiser/optimum_portfolios.h"

#include <cmath>

#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws) {
  OptimumPortfolios out;
  const int n = plan.n;
  float required[11];
  PortfolioWeights weights = {};  // [investment][portfolio]
  // Long-only sets keep their own stored weights.
  const bool long_only = is_long_only(plan.sets_method);
  for (int k = 1; k <= 10; ++k) {
    // A retrisk of 0.12 becomes 0.0012 in plan scale, and is shown further down as 12 percent.
    required[k] = static_cast<float>(plan.retrisk[k] / 100.0);
    for (int i = 1; i <= n; ++i) {
      if (long_only) {
        weights[i][k] = plan.lowgt[i][k];
        continue;
      }
      float x = 0.0f;
      x = static_cast<float>(x + static_cast<double>(plan.c[i][1]) * plan.t[1]);
      x = static_cast<float>(x + static_cast<double>(plan.c[i][2]) * required[k]);
      weights[i][k] = x;
    }
  }
  // frontier_variance forms its weights again in double, so the variance does not use the
  // single-precision weights stored above.
  float variance[11];
  for (int k = 1; k <= 10; ++k)
    variance[k] = long_only ? stored_set_variance(plan, k) : frontier_variance(plan, required[k]);
  // Each portfolio's beta, summed over the investments in order.
  float beta[11] = {};
  for (int i = 1; i <= n; ++i) {
    const double investment_beta = ws.beta[i];
    for (int k = 1; k <= 10; ++k)
      beta[k] = static_cast<float>(beta[k] + static_cast<double>(weights[i][k]) * investment_beta);
  }
  for (int k = 1; k <= 10; ++k) {
    const float t2 = required[k];
    out.shown_return[k] = t2 * 100.0 * 100.0;
    const double risk = std::sqrt(static_cast<double>(variance[k]));
    out.shown_risk[k] = risk * 100.0 * 100.0;
    plan.devport[k] = static_cast<float>(risk * 100.0);
    // Both operands are in plan scale, so the scale cancels: 0.0018 over 0.0012 gives 150.
    out.shown_rr[k] = quotient_or_undefined(risk, t2) * 100.0;
    plan.porbeta[k] = beta[k];
  }
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 10; ++k) plan.optport[i][k] = weights[i][k];
  // The required return and weights of the last portfolio shown.
  plan.t[2] = required[10];
  for (int i = 1; i <= n; ++i) plan.x[i] = weights[i][10];
  out.sp_rr = quotient_or_undefined(std::sqrt(static_cast<double>(ws.spvar)), ws.spavg) * 100.0;
  return out;
}

}  // namespace qv::optimiser
