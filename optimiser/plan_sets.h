// The plan's ten sets, from the figures read back to what the screens and the
// report page show: the set-up, and the rule that gives the sets.
#pragma once

#include "model/plan_state.h"
#include <optional>

#include "optimiser/dependent_returns.h"
#include "optimiser/plan_frontier.h"

namespace qv::optimiser {

// What the adviser asks of the sets.
struct SetsRequest {
  bool long_only = false;  // every set from the exact long-only frontier
  // The client's least and most weight of each investment: every set from
  // the exact frontier within them (long_only then changes nothing).
  std::optional<WeightLimits> limits;
};

// Sets the plan up from the figures the client file readers left (see
// plan_setup) and forms its ten sets: the closed form's, or the long-only
// frontier's when they are asked for or when the closed form gives no plan
// (no range keeps every weight in 0..1, or the second inversion fails, which
// the long-only frontier does not need); or, for a client with limits, the
// frontier's within them, where the closed form's checks are not made. Leaves the result in plan.sets, the
// one place the screens and the report page read it, and returns it.
// `rank` is what returns_rank found in the statistics the client files were
// written from.
const PlanSets& plan_sets(PlanState& plan, ReturnsRank rank = ReturnsRank::full, SetsRequest request = {});

}  // namespace qv::optimiser
