#include "optimiser/plan_sets.h"

#include "optimiser/efficient_sets.h"
#include "optimiser/plan_setup.h"

namespace qv::optimiser {

const PlanSets& plan_sets(PlanState& plan, ReturnsRank rank, SetsRequest request) {
  const bool exact = request.long_only || request.limits.has_value();
  SetsMethod rule = request.limits ? SetsMethod::within_limits
                                   : (request.long_only ? SetsMethod::long_only : SetsMethod::closed_form);
  SetupOutcome setup = plan_setup(plan, rank);
  // The long-only frontier needs only V inverted: means too alike for the
  // closed form's second inversion still have one.
  if (setup == SetupOutcome::returns_alike) {
    if (!exact) rule = SetsMethod::long_only_unsolvable;
    setup = SetupOutcome::ok;
  }
  // Limits that leave one mix need neither inversion: returns too alike to
  // tell apart still give that mix.
  if (setup == SetupOutcome::returns_dependent && request.limits &&
      limits_leave_one_mix(plan.data.n, *request.limits))
    setup = SetupOutcome::ok;
  if (setup != SetupOutcome::ok) {
    plan.solution.sets = PlanSets{};
    plan.solution.sets.setup = setup;
    plan.solution.sets.sets_method = rule;
    return plan.solution.sets;
  }
  plan.solution.sets = request.limits ? compute_limited_sets(plan, *request.limits) : ten_sets(plan, rule);
  return plan.solution.sets;
}

}  // namespace qv::optimiser
