// The ten efficient sets: the range of required returns over which every
// weight lies between 0 and 1, in ten equal steps, or an exact frontier's
// (long-only or within the client's limits) in ten steps.
#pragma once

#include "model/frontier.h"
#include "model/plan_state.h"

namespace qv::optimiser {

// Each investment's returns at which its weight is 0 (m1) and 1 (m2),
// ordered so that m1 is the lower, and the range they leave every weight in
// 0..1: from m3, the largest lower end, to m4, the smallest upper end (the
// comparisons are strict: an equal end changes nothing). Plan scale.
struct WeightRange {
  PlanVector m1 = {};
  PlanVector m2 = {};
  float m3 = 0, m4 = 0;
};

// The range of the closed-form weights c (after a successful set-up).
WeightRange weight_range(const PlanState& plan);

// The closed-form sets from c and t[1]: retrisk, the weights and the figures
// shown. The range starts no lower than the return of the least-variance
// closed-form portfolio, so every set has at least the risk of the one
// before. sets_method says which rule gave the range or, when no set can be
// formed (formed false), why the long-only frontier is to take over.
PlanSets compute_efficient_sets(const PlanState& plan);

// The ten sets of the plan's exact long-only frontier (plan_frontier without
// limits): set 1 the minimum-variance portfolio, set 10 the highest mean
// return, evenly spaced returns between, each set's return and weights in
// single precision and the figures shown computed from them. sets_method is
// left for the caller to say.
PlanSets compute_long_only_sets(const PlanState& plan, const Frontier& frontier);

// The ten sets of the plan's exact frontier within the client's limits
// (plan_frontier with them), in the same way: set 1 the least-variance mix
// within them, set 10 the highest return within them. sets_method is
// within_limits, or limits_one_mix when the limits leave a single mix (all
// ten sets are that mix); formed is false when no portfolio meets the
// limits.
PlanSets compute_limited_sets(const PlanState& plan, const Frontier& frontier);

}  // namespace qv::optimiser
