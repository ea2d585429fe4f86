#include "optimiser/optimum_portfolios.h"

#include <cmath>

#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws) {
  OptimumPortfolios out;
  const int n = plan.n;
  for (int k = 1; k <= 10; ++k) {
    plan.t[2] = static_cast<float>(plan.retrisk[k] / 100.0);
    const bool long_only = plan.sets_method != SetsMethod::closed_form;
    for (int i = 1; i <= n; ++i) {
      if (long_only) {
        plan.x[i] = plan.lowgt[i][k];
        continue;
      }
      plan.x[i] = 0.0f;
      plan.x[i] = static_cast<float>(plan.x[i] + static_cast<double>(plan.c[i][1]) * plan.t[1]);
      plan.x[i] = static_cast<float>(plan.x[i] + static_cast<double>(plan.c[i][2]) * plan.t[2]);
    }
    out.shown_return[k] = plan.t[2] * 100.0 * 100.0;
    plan.vr = 0.0f;
    if (long_only) {
      accumulate_stored_variance(plan, k);
    } else {
      accumulate_variance(plan, plan.t[2]);
    }
    const double risk = std::sqrt(static_cast<double>(plan.vr));
    out.shown_risk[k] = risk * 100.0 * 100.0;
    plan.devport[k] = static_cast<float>(risk * 100.0);
    out.shown_rr[k] = quotient_or_undefined(risk, plan.t[2]) * 100.0;
    float beta = 0.0f;
    for (int i = 1; i <= n; ++i) beta = static_cast<float>(beta + static_cast<double>(plan.x[i]) * ws.beta[i]);
    plan.porbeta[k] = beta;
    for (int i = 1; i <= n; ++i) plan.optport[i][k] = plan.x[i];
    plan.vr = 0.0f;
  }
  out.sp_rr = quotient_or_undefined(std::sqrt(static_cast<double>(ws.spvar)), ws.spavg) * 100.0;
  return out;
}

}  // namespace qv::optimiser
