// The plan's ten sets, from the figures read back to what the screens and the
// report page show: the set-up, the rule that gives the sets, and the exact
// frontiers they and the page are drawn from.
#pragma once

#include <optional>

#include "model/plan_state.h"
#include "optimiser/dependent_returns.h"
#include "optimiser/plan_frontier.h"

namespace qv::optimiser {

// What the adviser asks of the sets.
struct SetsRequest {
  bool long_only = false;  // every set from the exact long-only frontier
  // The client's least and most weight of each investment: every set from
  // the exact frontier within them (long_only then changes nothing).
  std::optional<WeightLimits> limits;
  // Keep the long-only frontier of the same figures beside the sets, for the
  // report page to draw beside sets of another rule (solved for it alone
  // when the sets come from another rule).
  bool keep_long_only_frontier = false;
};

// Sets the plan up from the figures the client file readers left (see
// plan_setup) and forms its ten sets: the closed form's, or the long-only
// frontier's when they are asked for or when the closed form gives no plan
// (no range keeps every weight in 0..1, or the second inversion fails, which
// the long-only frontier does not need); or, for a client with limits, the
// frontier's within them, where the closed form's checks are not made.
// Leaves the result in plan.solution.sets and the frontiers it solved in
// plan.solution.sets_frontier and long_only_frontier: the one place each is
// written, for the screens, the recommendation and the report page to read.
// Returns the sets. `rank` is what returns_rank found in the statistics the
// client files were written from.
const PlanSets& plan_sets(PlanState& plan, ReturnsRank rank = ReturnsRank::full, SetsRequest request = {});

}  // namespace qv::optimiser
