#include "optimiser/efficient_sets.h"

#include <cmath>
#include <optional>
#include <utility>

#include "model/figure_scales.h"
#include "optimiser/frontier_sets.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

namespace {

// The return of the least-variance portfolio of the closed form, weights
// unbounded: w(r) = a + b r with a_i = c[i][1] t[1] and b_i = c[i][2], so
// w'Vw is least at r = -(a'Vb) / (b'Vb). Each term is formed left to right
// and both sums run i outer, j inner, in double; nullopt when b'Vb is not
// positive (no least point).
std::optional<float> minimum_variance_return(const PlanState& plan) {
  const PlanSolution& s = plan.solution;
  double cross = 0.0, square = 0.0;
  for (int i = 1; i <= plan.data.n; ++i) {
    const double ai = static_cast<double>(s.c[i][1]) * s.t[1];
    const double bi = s.c[i][2];
    for (int j = 1; j <= plan.data.n; ++j) {
      const double vij = s.v[i][j];
      cross += ai * vij * static_cast<double>(s.c[j][2]);
      square += bi * vij * static_cast<double>(s.c[j][2]);
    }
  }
  if (!(square > 0.0)) return std::nullopt;
  return static_cast<float>(-(cross / square));
}

// The weights of the closed form at each set's return, as the optimum
// portfolios use them: the return of the set in plan scale, then the two
// terms summed into a float from 0.
void closed_form_weights(const PlanState& plan, PlanSets& sets) {
  const auto& c = plan.solution.c;
  for (int k = 1; k <= 10; ++k) {
    const float required = static_cast<float>(plan_from_fraction(sets.retrisk[k]));
    for (int i = 1; i <= plan.data.n; ++i) {
      float x = 0.0f;
      x = static_cast<float>(x + static_cast<double>(c[i][1]) * plan.solution.t[1]);
      x = static_cast<float>(x + static_cast<double>(c[i][2]) * required);
      sets.optport[i][k] = x;
    }
  }
}

}  // namespace

WeightRange weight_range(const PlanState& plan) {
  WeightRange r;
  const auto& c = plan.solution.c;
  const double t1 = plan.solution.t[1];
  for (int i = 1; i <= plan.data.n; ++i) {
    r.m1[i] = static_cast<float>((c[i][1] * -1.0 * t1) / c[i][2]);
    r.m2[i] = static_cast<float>((t1 - c[i][1] * t1) / c[i][2]);
    if (r.m2[i] < r.m1[i]) std::swap(r.m1[i], r.m2[i]);
  }
  r.m3 = r.m1[1];
  r.m4 = r.m2[1];
  for (int i = 2; i <= plan.data.n; ++i) {
    if (r.m1[i] > r.m3) r.m3 = r.m1[i];
    if (r.m2[i] < r.m4) r.m4 = r.m2[i];
  }
  return r;
}

PlanSets compute_efficient_sets(const PlanState& plan) {
  PlanSets sets;
  // Until a range is found: why the long-only frontier is to take over.
  sets.sets_method = SetsMethod::long_only_no_range;
  // A weight that does not move with the required return has no point at
  // which it is 0 or 1 to bound the range by.
  for (int i = 1; i <= plan.data.n; ++i)
    if (plan.solution.c[i][2] == 0.0f || !std::isfinite(plan.solution.c[i][2])) return sets;

  WeightRange range = weight_range(plan);
  if (!std::isfinite(range.m3) || !std::isfinite(range.m4) || range.m3 > range.m4) return sets;
  sets.sets_method = SetsMethod::closed_form;
  // Below the minimum-variance return risk falls as return rises: no set
  // there is efficient, so the range starts no lower.
  if (const std::optional<float> lowest = minimum_variance_return(plan); lowest && *lowest > range.m3) {
    range.m3 = *lowest;
    if (range.m3 > range.m4) {
      sets.sets_method = SetsMethod::long_only_no_efficient_set;
      return sets;
    }
    sets.sets_method = SetsMethod::closed_form_from_minimum_variance;
  }

  const float zz = static_cast<float>((range.m4 - static_cast<double>(range.m3)) / 10.0);
  // Ten returns, each one step above the last.
  float required = range.m3;
  for (int k = 1; k <= 10; ++k) {
    sets.shown_return[k] = percent_from_plan(required);
    sets.shown_risk[k] = percent_from_plan(std::sqrt(static_cast<double>(frontier_variance(plan, required))));
    sets.retrisk[k] = static_cast<float>(fraction_from_plan(required));
    required = static_cast<float>(static_cast<double>(required) + zz);
  }
  closed_form_weights(plan, sets);
  sets.formed = true;
  return sets;
}

namespace {

// The ten sets of an exact frontier as the plan keeps them: each set's
// return and weights in single precision, and the figures shown computed
// from those.
PlanSets exact_sets(const PlanState& plan, const FrontierSets& frontier) {
  PlanSets sets;
  if (!frontier.formed) return sets;
  for (int k = 1; k <= 10; ++k) {
    const auto set = static_cast<std::size_t>(k);
    sets.retrisk[k] = static_cast<float>(fraction_from_plan(frontier.ret[set]));
    for (int i = 1; i <= plan.data.n; ++i)
      sets.optport[i][k] = static_cast<float>(frontier.w[set][static_cast<std::size_t>(i)]);
    sets.shown_return[k] = percent_from_fraction(sets.retrisk[k]);
    sets.shown_risk[k] = percent_from_plan(std::sqrt(static_cast<double>(set_variance(plan, sets.optport, k))));
  }
  sets.formed = true;
  return sets;
}

}  // namespace

PlanSets compute_long_only_sets(const PlanState& plan, const Frontier& frontier) {
  return exact_sets(plan, frontier_sets(frontier));
}

PlanSets compute_limited_sets(const PlanState& plan, const Frontier& frontier) {
  const SetsWithinLimits within = sets_within_limits(frontier);
  PlanSets sets = exact_sets(plan, within.sets);
  sets.sets_method = within.single_mix ? SetsMethod::limits_one_mix : SetsMethod::within_limits;
  return sets;
}

}  // namespace qv::optimiser
