/*
 * Turns a plan's stored figures and a client's settings into the arguments of the two frontier
 * solvers, and picks the solver by whether limits are given. The means and covariances are those
 * plan_setup records, so it has to run first.
 */
#include "optimiser/plan_frontier.h"

#include <algorithm>

#include "model/figure_scales.h"

namespace qv::optimiser {

FrontierInputs frontier_inputs(const PlanState& plan) {
  FrontierInputs in;
  in.n = std::clamp(plan.data.n, 0, kMaxFrontierAssets);
  for (int i = 1; i <= in.n; ++i) {
    in.mean[i] = plan.work.b[2][i];
    for (int j = 1; j <= in.n; ++j) in.cov[i][j] = plan.solution.v[i][j];
  }
  return in;
}

WeightLimits weight_limits(const ClientSettings& settings, int n) {
  WeightLimits limits;
  // Settings count from 0 and the plan from 1, so investment i reads entry i - 1; the smallest of
  // the three sizes keeps both arrays in bounds.
  const int count = std::min({n, kMaxFrontierAssets, static_cast<int>(settings.investments.size())});
  for (int i = 1; i <= count; ++i) {
    const InvestmentSettings& investment = settings.investments[static_cast<std::size_t>(i - 1)];
    // A stored 2500 becomes the weight 0.25.
    limits.lower[i] = fraction_from_hundredths(investment.min);
    limits.upper[i] = fraction_from_hundredths(investment.max);
  }
  // An investment the settings do not name is held to no limit.
  for (int i = count + 1; i <= std::min(n, kMaxFrontierAssets); ++i) limits.upper[i] = 1.0;
  return limits;
}

Frontier plan_frontier(const PlanState& plan, const std::optional<WeightLimits>& limits) {
  const FrontierInputs in = frontier_inputs(plan);
  if (!limits) return long_only_frontier(in.n, in.cov, in.mean);
  return frontier_within_limits(in.n, in.cov, in.mean, *limits);
}

}  // namespace qv::optimiser
