#include "optimiser/plan_sets.h"

#include "optimiser/efficient_sets.h"
#include "optimiser/plan_setup.h"

namespace qv::optimiser {

const PlanSets& plan_sets(PlanState& plan, ReturnsRank rank, SetsRequest request) {
  SetsMethod rule = request.long_only ? SetsMethod::long_only : SetsMethod::closed_form;
  SetupOutcome setup = plan_setup(plan, rank);
  // The long-only frontier needs only V inverted: means too alike for the
  // closed form's second inversion still have one.
  if (setup == SetupOutcome::returns_alike) {
    if (!request.long_only) rule = SetsMethod::long_only_unsolvable;
    setup = SetupOutcome::ok;
  }
  if (setup != SetupOutcome::ok) {
    plan.solution.sets = PlanSets{};
    plan.solution.sets.setup = setup;
    plan.solution.sets.sets_method = rule;
    return plan.solution.sets;
  }
  plan.solution.sets = ten_sets(plan, rule);
  return plan.solution.sets;
}

}  // namespace qv::optimiser
