#include "optimiser/portfolio_risk.h"

#include <algorithm>
#include <limits>

#include "model/float_pairs.h"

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

void portfolio_variances(const PlanState& plan, const double (&required_returns)[kPortfoliosAtOnce],
                         float (&variances)[kPortfoliosAtOnce]) {
  constexpr int kPairs = kPortfoliosAtOnce / 2;
  static_assert(kPortfoliosAtOnce % 2 == 0);
  const int n = std::clamp(plan.n, 0, 12);
  // Two portfolios to a pair: each pair of sums is two sums, each in its own order.
  DoublePair w[13][kPairs];  // [investment][pair of portfolios]
  for (int i = 1; i <= n; ++i)
    for (int m = 0; m < kPairs; ++m)
      w[i][m] = DoublePair{frontier_weight(plan, i, required_returns[2 * m]),
                           frontier_weight(plan, i, required_returns[2 * m + 1])};
  DoublePair vr[kPairs] = {};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double vij = plan.v[i][j];
      const DoublePair v = both(vij);
      for (int m = 0; m < kPairs; ++m) vr[m] = rounded_to_float(vr[m] + v * w[i][m] * w[j][m]);
    }
  for (int m = 0; m < kPairs; ++m) {
    variances[2 * m] = static_cast<float>(vr[m][0]);
    variances[2 * m + 1] = static_cast<float>(vr[m][1]);
  }
}

double quotient_or_undefined(double a, double b) {
  if (b == 0.0) return std::numeric_limits<double>::quiet_NaN();
  return a / b;
}

}  // namespace qv::optimiser
