/*
 * Forms a portfolio's weights, either from the frontier coefficients at a required return or from
 * one stored set, and reduces them to a variance over the covariance matrix kept from before
 * inversion.
 */
#include "optimiser/portfolio_risk.h"

#include <algorithm>
#include <limits>

namespace qv::optimiser {

double frontier_weight(const PlanState& plan, int i, double required_return) {
  const PlanSolution& s = plan.solution;
  return static_cast<double>(s.c[i][1]) * s.t[1] + static_cast<double>(s.c[i][2]) * required_return;
}

float portfolio_variance(const PlanMatrix& v, int n, const InvestmentWeights& w) {
  // Keeps the loops inside the arrays; an n of zero or less gives a variance of 0.
  n = std::clamp(n, 0, kMaxInvestments);
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) sum = static_cast<float>(sum + static_cast<double>(v[i][j]) * w[i] * w[j]);
  return sum;
}

float frontier_variance(const PlanState& plan, double required_return) {
  InvestmentWeights w = {};
  const int n = std::clamp(plan.data.n, 0, kMaxInvestments);
  for (int i = 1; i <= n; ++i) w[i] = frontier_weight(plan, i, required_return);
  return portfolio_variance(plan.solution.v, plan.data.n, w);
}

float set_variance(const PlanState& plan, const PortfolioWeights& weights, int k) {
  InvestmentWeights w = {};
  for (int i = 1; i <= std::clamp(plan.data.n, 0, kMaxInvestments); ++i) w[i] = weights[i][k];
  return portfolio_variance(plan.solution.v, plan.data.n, w);
}

double quotient_or_undefined(double a, double b) {
  // Without this test a nonzero a over 0 would come out infinite, not NaN; negative zero compares
  // equal and is caught too.
  if (b == 0.0) return std::numeric_limits<double>::quiet_NaN();
  return a / b;
}

}  // namespace qv::optimiser
