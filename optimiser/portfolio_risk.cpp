#include "optimiser/portfolio_risk.h"

#include <limits>

namespace qv::optimiser {

double frontier_weight(const PlanState& plan, int i, double required_return) {
  return static_cast<double>(plan.c[i][1]) * plan.t[1] + static_cast<double>(plan.c[i][2]) * required_return;
}

void accumulate_variance(PlanState& plan, double required_return) {
  for (int i = 1; i <= plan.n; ++i) {
    const double wi = frontier_weight(plan, i, required_return);
    for (int j = 1; j <= plan.n; ++j)
      plan.vr = static_cast<float>(plan.vr + static_cast<double>(plan.v[i][j]) * wi *
                                                 frontier_weight(plan, j, required_return));
  }
}

void accumulate_stored_variance(PlanState& plan, int k) {
  for (int i = 1; i <= plan.n; ++i) {
    const double wi = plan.lowgt[i][k];
    for (int j = 1; j <= plan.n; ++j)
      plan.vr = static_cast<float>(plan.vr + static_cast<double>(plan.v[i][j]) * wi * plan.lowgt[j][k]);
  }
}

double quotient_or_undefined(double a, double b) {
  if (b == 0.0) return std::numeric_limits<double>::quiet_NaN();
  return a / b;
}

}  // namespace qv::optimiser
