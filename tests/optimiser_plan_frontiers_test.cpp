// The exact frontiers the plan keeps beside its sets, each solved once: the
// frontier the sets came from and the long-only frontier the report page
// draws, each the walk's own on the plan's figures bit for bit, and nothing
// left of an earlier plan.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "optimiser/critical_line.h"
#include "optimiser/plan_sets.h"
#include "optimiser_plan_fixture.h"

namespace qv::optimiser {
namespace {

// Both none, or the same outcome and the same corners to the last bit.
void expect_same_frontier(const Frontier* got, const std::optional<Frontier>& want, const char* what) {
  ASSERT_EQ(got != nullptr, want.has_value()) << what;
  if (!want) return;
  ASSERT_EQ(got->outcome, want->outcome) << what;
  ASSERT_EQ(got->corners, want->corners) << what;
  for (int k = 0; k < want->corners; ++k)
    EXPECT_EQ(std::memcmp(&got->corner[k], &want->corner[k], sizeof want->corner[k]), 0) << what << " corner " << k;
}

Frontier solved(const PlanState& plan, const std::optional<WeightLimits>& limits) {
  const FrontierInputs in = frontier_inputs(plan);
  return limits ? frontier_within_limits(in.n, in.cov, in.mean, *limits) : long_only_frontier(in.n, in.cov, in.mean);
}

TEST(PlanFrontiers, EachRuleKeepsTheFrontierItsSetsCameFromAndTheLongOnlyOne) {
  const char* const limits[3][2] = {{"10", "30"}, {"20", ""}, {"", "50"}};
  const WeightLimits client = weight_limits(testing::settings_of(testing::three_investment_plan(), limits), 3);
  enum class From { nothing, long_only, limits };
  const struct {
    const char* name;
    bool long_only;
    bool with_limits;
    SetsMethod rule;
    From sets_frontier;
  } cases[] = {
      {"closed form", false, false, SetsMethod::closed_form_from_minimum_variance, From::nothing},
      {"long-only", true, false, SetsMethod::long_only, From::long_only},
      {"within limits", false, true, SetsMethod::within_limits, From::limits},
      {"within limits, long-only asked", true, true, SetsMethod::within_limits, From::limits},
  };
  for (const auto& c : cases) {
    for (const bool keep : {false, true}) {
      PlanState plan = testing::three_investment_plan();
      SetsRequest request;
      request.long_only = c.long_only;
      if (c.with_limits) request.limits = client;
      request.keep_long_only_frontier = keep;
      const PlanSets& sets = plan_sets(plan, ReturnsRank::full, request);
      ASSERT_TRUE(sets.formed) << c.name;
      EXPECT_EQ(sets.sets_method, c.rule) << c.name;
      std::optional<Frontier> want;
      if (c.sets_frontier != From::nothing)
        want = solved(plan, c.sets_frontier == From::limits ? std::optional(client) : std::nullopt);
      expect_same_frontier(plan.solution.sets_frontier.get(), want, c.name);
      std::optional<Frontier> long_only;
      if (keep) long_only = solved(plan, std::nullopt);
      expect_same_frontier(plan.solution.long_only_frontier.get(), long_only, c.name);
      EXPECT_TRUE(!keep || plan.solution.long_only_frontier->formed()) << c.name;
    }
  }
}

TEST(PlanFrontiers, APlanLeavesNoFrontierOfTheOneBefore) {
  PlanState plan = testing::three_investment_plan();
  SetsRequest limited;
  const char* const limits[3][2] = {{"10", "30"}, {"20", ""}, {"", "50"}};
  limited.limits = weight_limits(testing::settings_of(plan, limits), 3);
  limited.keep_long_only_frontier = true;
  ASSERT_TRUE(plan_sets(plan, ReturnsRank::full, limited).formed);
  ASSERT_TRUE(plan.solution.sets_frontier && plan.solution.sets_frontier->formed());

  // The closed form's sets next: no frontier of theirs, none asked for.
  ASSERT_TRUE(plan_sets(plan).formed);
  EXPECT_FALSE(plan.solution.sets_frontier);
  EXPECT_FALSE(plan.solution.long_only_frontier);

  // A set-up that fails leaves none either.
  ASSERT_TRUE(plan_sets(plan, ReturnsRank::full, limited).formed);
  EXPECT_NE(plan_sets(plan, ReturnsRank::deficient, limited).setup, SetupOutcome::ok);
  EXPECT_FALSE(plan.solution.sets_frontier);
  EXPECT_FALSE(plan.solution.long_only_frontier);
}

}  // namespace
}  // namespace qv::optimiser
