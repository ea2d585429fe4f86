#include "optimiser/portfolio_risk.h"

#include <algorithm>
#include <limits>

namespace qv::optimiser {

double frontier_weight(const PlanState& plan, int i, double required_return) {
  return static_cast<double>(plan.c[i][1]) * plan.t[1] + static_cast<double>(plan.c[i][2]) * required_return;
}

float portfolio_variance(const PlanMatrix& v, int n, const InvestmentWeights& w) {
  n = std::clamp(n, 0, kMaxInvestments);
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) sum = static_cast<float>(sum + static_cast<double>(v[i][j]) * w[i] * w[j]);
  return sum;
}

float frontier_variance(const PlanState& plan, double required_return) {
  InvestmentWeights w = {};
  for (int i = 1; i <= std::clamp(plan.n, 0, kMaxInvestments); ++i) w[i] = frontier_weight(plan, i, required_return);
  return portfolio_variance(plan.v, plan.n, w);
}

float set_variance(const PlanState& plan, const PortfolioWeights& weights, int k) {
  InvestmentWeights w = {};
  for (int i = 1; i <= std::clamp(plan.n, 0, kMaxInvestments); ++i) w[i] = weights[i][k];
  return portfolio_variance(plan.v, plan.n, w);
}

double quotient_or_undefined(double a, double b) {
  if (b == 0.0) return std::numeric_limits<double>::quiet_NaN();
  return a / b;
}

}  // namespace qv::optimiser
