// The ten efficient sets: the range of required returns over which every
// weight lies between 0 and 1, in ten equal steps.
#pragma once

#include "model/plan_state.h"

namespace qv::optimiser {

struct EfficientSets {
  bool formed = false;          // false: no required return keeps every weight in 0..1
  double shown_return[11] = {};  // percent, sets 1..10
  double shown_risk[11] = {};    // percent, sets 1..10
};

// From c and t[1] (after a successful set-up): m1, m2, m3, m4 and
// retrisk[1..10]. The range starts no lower than the
// return of the least-variance closed-form portfolio, so every set has at
// least the risk of the one before. sets_method says which rule gave the
// range, or, when no set can be formed, why not (retrisk is then left as it
// was).
EfficientSets compute_efficient_sets(PlanState& plan);

// The ten sets of the exact long-only frontier of the plan's own inputs
// (V before inversion, the means of the constraint row, plan scale): set 1
// the minimum-variance portfolio, set 10 the highest mean return, evenly
// spaced returns between. retrisk[k] and lowgt[.][k] hold each set's return
// and weights in single precision, and the figures shown are computed from
// them. Needs only the set-up's first inversion to have succeeded.
EfficientSets compute_long_only_sets(PlanState& plan);

}  // namespace qv::optimiser
