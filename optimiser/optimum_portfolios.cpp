#include "optimiser/optimum_portfolios.h"

#include <cmath>

#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws) {
  OptimumPortfolios out;
  const int n = plan.n;
  // The ten required returns and weights first, then the ten variances
  // together, then each portfolio's figures.
  float required[11];
  double required_return[kPortfoliosAtOnce];
  // Long-only sets keep their own stored weights.
  const bool long_only = is_long_only(plan.sets_method);
  for (int k = 1; k <= 10; ++k) {
    required[k] = static_cast<float>(plan.retrisk[k] / 100.0);
    required_return[k - 1] = required[k];
    for (int i = 1; i <= n; ++i) {
      if (long_only) {
        plan.optport[i][k] = plan.lowgt[i][k];
        continue;
      }
      float x = 0.0f;
      x = static_cast<float>(x + static_cast<double>(plan.c[i][1]) * plan.t[1]);
      x = static_cast<float>(x + static_cast<double>(plan.c[i][2]) * required[k]);
      plan.optport[i][k] = x;
    }
  }
  float variance[kPortfoliosAtOnce];
  if (long_only) {
    for (int k = 1; k <= 10; ++k) {
      plan.vr = 0.0f;
      accumulate_stored_variance(plan, k);
      variance[k - 1] = plan.vr;
    }
  } else {
    portfolio_variances(plan, required_return, variance);
  }
  // The ten betas side by side, each summed over the investments in order.
  float beta[11] = {};
  for (int i = 1; i <= n; ++i) {
    const double investment_beta = ws.beta[i];
    for (int k = 1; k <= 10; ++k)
      beta[k] = static_cast<float>(beta[k] + static_cast<double>(plan.optport[i][k]) * investment_beta);
  }
  for (int k = 1; k <= 10; ++k) {
    const float t2 = required[k];
    out.shown_return[k] = t2 * 100.0 * 100.0;
    const double risk = std::sqrt(static_cast<double>(variance[k - 1]));
    out.shown_risk[k] = risk * 100.0 * 100.0;
    plan.devport[k] = static_cast<float>(risk * 100.0);
    out.shown_rr[k] = quotient_or_undefined(risk, t2) * 100.0;
    plan.porbeta[k] = beta[k];
  }
  // The working variables as the last portfolio leaves them.
  plan.t[2] = required[10];
  for (int i = 1; i <= n; ++i) plan.x[i] = plan.optport[i][10];
  plan.vr = 0.0f;
  out.sp_rr = quotient_or_undefined(std::sqrt(static_cast<double>(ws.spvar)), ws.spavg) * 100.0;
  return out;
}

}  // namespace qv::optimiser
