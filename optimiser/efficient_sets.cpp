#include "optimiser/efficient_sets.h"

#include <cmath>
#include <optional>

#include "optimiser/long_only_frontier.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

namespace {

// The return of the least-variance portfolio of the closed form, weights
// unbounded: w(r) = a + b r with a_i = c[i][1] t[1] and b_i = c[i][2], so
// w'Vw is least at r = -(a'Vb) / (b'Vb). Each term is formed left to right
// and both sums run i outer, j inner, in double; nullopt when b'Vb is not
// positive (no least point).
std::optional<float> minimum_variance_return(const PlanState& plan) {
  double cross = 0.0, square = 0.0;
  for (int i = 1; i <= plan.n; ++i) {
    const double ai = static_cast<double>(plan.c[i][1]) * plan.t[1];
    const double bi = plan.c[i][2];
    for (int j = 1; j <= plan.n; ++j) {
      const double vij = plan.v[i][j];
      cross += ai * vij * static_cast<double>(plan.c[j][2]);
      square += bi * vij * static_cast<double>(plan.c[j][2]);
    }
  }
  if (!(square > 0.0)) return std::nullopt;
  return static_cast<float>(-(cross / square));
}

}  // namespace

EfficientSets compute_efficient_sets(PlanState& plan) {
  EfficientSets sets;
  // Until a range is found: why the long-only frontier is to take over.
  plan.sets_method = SetsMethod::long_only_no_range;
  const int n = plan.n;
  const auto& c = plan.c;
  const double t1 = plan.t[1];
  // A weight that does not move with the required return has no point at
  // which it is 0 or 1 to bound the range by.
  for (int i = 1; i <= n; ++i)
    if (c[i][2] == 0.0f || !std::isfinite(c[i][2])) return sets;

  for (int i = 1; i <= n; ++i) {
    plan.m1[i] = static_cast<float>((c[i][1] * -1.0 * t1) / c[i][2]);
    plan.m2[i] = static_cast<float>((t1 - c[i][1] * t1) / c[i][2]);
  }
  for (int i = 1; i <= n; ++i)
    if (plan.m2[i] < plan.m1[i]) {
      plan.m3 = plan.m1[i];
      plan.m1[i] = plan.m2[i];
      plan.m2[i] = plan.m3;
    }
  plan.m3 = plan.m1[1];
  plan.m4 = plan.m2[1];
  for (int i = 2; i <= n; ++i) {
    if (plan.m1[i] > plan.m3) plan.m3 = plan.m1[i];
    if (plan.m2[i] < plan.m4) plan.m4 = plan.m2[i];
  }
  if (!std::isfinite(plan.m3) || !std::isfinite(plan.m4) || plan.m3 > plan.m4) return sets;
  plan.sets_method = SetsMethod::closed_form;
  // Below the minimum-variance return risk falls as return rises: no set
  // there is efficient, so the range starts no lower.
  if (const std::optional<float> lowest = minimum_variance_return(plan); lowest && *lowest > plan.m3) {
    plan.m3 = *lowest;
    if (plan.m3 > plan.m4) {
      plan.sets_method = SetsMethod::long_only_no_efficient_set;
      return sets;
    }
    plan.sets_method = SetsMethod::closed_form_from_minimum_variance;
  }

  const float zz = static_cast<float>((plan.m4 - static_cast<double>(plan.m3)) / 10.0);
  // Ten returns, each one step above the last.
  for (int k = 1; k <= 10; ++k) {
    sets.shown_return[k] = plan.m3 * 10000.0;
    sets.shown_risk[k] = std::sqrt(static_cast<double>(frontier_variance(plan, plan.m3))) * 10000.0;
    plan.retrisk[k] = static_cast<float>(plan.m3 * 100.0);
    plan.m3 = static_cast<float>(static_cast<double>(plan.m3) + zz);
  }
  plan.vr = 0.0f;
  sets.formed = true;
  return sets;
}

EfficientSets compute_long_only_sets(PlanState& plan) {
  EfficientSets sets;
  const int n = plan.n;
  AssetMatrix cov{};
  AssetVector mean{};
  for (int i = 1; i <= n; ++i) {
    mean[static_cast<std::size_t>(i)] = plan.b[2][i];
    for (int j = 1; j <= n; ++j) cov[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = plan.v[i][j];
  }
  const LongOnlySets frontier = long_only_sets(n, cov, mean);
  if (!frontier.formed) return sets;
  for (int k = 1; k <= 10; ++k) {
    const auto set = static_cast<std::size_t>(k);
    plan.retrisk[k] = static_cast<float>(frontier.ret[set] * 100.0);
    for (int i = 1; i <= n; ++i) plan.lowgt[i][k] = static_cast<float>(frontier.w[set][static_cast<std::size_t>(i)]);
    sets.shown_return[k] = plan.retrisk[k] * 100.0;
    sets.shown_risk[k] = std::sqrt(static_cast<double>(stored_set_variance(plan, k))) * 10000.0;
  }
  plan.vr = 0.0f;
  sets.formed = true;
  return sets;
}

}  // namespace qv::optimiser
