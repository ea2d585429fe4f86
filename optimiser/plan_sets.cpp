#include "optimiser/plan_sets.h"

#include "optimiser/efficient_sets.h"
#include "optimiser/plan_setup.h"

namespace qv::optimiser {

namespace {

// The sets by `rule` once the set-up allows them: the closed form's, or when
// the rule asks for the long-only frontier or the closed form gives no plan,
// the long-only frontier's, which is then kept.
void sets_by_rule(PlanState& plan, SetsMethod rule) {
  PlanSolution& solution = plan.solution;
  if (!is_long_only(rule)) {
    solution.sets = compute_efficient_sets(plan);
    if (solution.sets.formed) return;
    rule = solution.sets.sets_method;
  }
  solution.sets_frontier = std::make_shared<const Frontier>(plan_frontier(plan));
  solution.sets = compute_long_only_sets(plan, *solution.sets_frontier);
  solution.sets.sets_method = rule;
}

}  // namespace

const PlanSets& plan_sets(PlanState& plan, ReturnsRank rank, SetsRequest request) {
  PlanSolution& solution = plan.solution;
  const bool exact = request.long_only || request.limits.has_value();
  SetsMethod rule = request.limits ? SetsMethod::within_limits
                                   : (request.long_only ? SetsMethod::long_only : SetsMethod::closed_form);
  solution.sets_frontier.reset();
  solution.long_only_frontier.reset();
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
    solution.sets = PlanSets{};
    solution.sets.setup = setup;
    solution.sets.sets_method = rule;
    return solution.sets;
  }
  if (request.limits) {
    solution.sets_frontier = std::make_shared<const Frontier>(plan_frontier(plan, *request.limits));
    solution.sets = compute_limited_sets(plan, *solution.sets_frontier);
  } else {
    sets_by_rule(plan, rule);
  }
  if (request.keep_long_only_frontier)
    solution.long_only_frontier = is_long_only(solution.sets.sets_method)
                                      ? solution.sets_frontier
                                      : std::make_shared<const Frontier>(plan_frontier(plan));
  return solution.sets;
}

}  // namespace qv::optimiser
