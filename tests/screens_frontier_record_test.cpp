// The frontier lines and client limits the report page draws, as the plan
// leaves them: every point of the long-only line on the true frontier (by a
// brute force over the held investments), the line close enough between its
// points to be drawn as chords, the line within limits ending where the
// limits allow, and each limit marked in the sets that hold a weight at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "optimiser/plan_frontier.h"
#include "optimiser/plan_sets.h"
#include "optimiser_plan_fixture.h"
#include "screens/report_record.h"
#include "support/frontier_oracle.h"

namespace qv::testing {
namespace {

FrontierCase case_of(const PlanState& plan) {
  const optimiser::FrontierInputs in = optimiser::frontier_inputs(plan);
  return {in.n, in.cov, in.mean};
}

// The least long-only risk at a return in percent, by the brute force.
double oracle_risk_pct(const FrontierCase& c, double return_pct) {
  const OracleOptimum o = brute_force_optimum(c, return_pct / 10000.0);
  return o.feasible ? std::sqrt(o.variance) * 10000.0 : std::nan("");
}

// Sets within ALPHA 10 to 30, BRAVO at least 20 and CHASE at most 50 percent.
struct LimitedPlan {
  PlanState plan = three_investment_plan();
  ClientSettings settings;
  report::RunReport record;
  LimitedPlan() {
    const char* const limits[3][2] = {{"10", "30"}, {"20", ""}, {"", "50"}};
    settings = settings_of(plan, limits);
    optimiser::SetsRequest request;
    request.limits = optimiser::weight_limits(settings, 3);
    request.keep_long_only_frontier = true;
    optimiser::plan_sets(plan, optimiser::ReturnsRank::full, request);
    screens::frontier_record(plan, settings, record);
  }
};

TEST(FrontierRecord, TheLongOnlyLineLiesOnTheTrueFrontierAndIsSmoothBetweenItsPoints) {
  const LimitedPlan p;
  const FrontierCase c = case_of(p.plan);
  const auto& line = p.record.long_only_frontier;
  ASSERT_GE(line.size(), 10u);
  // From the minimum-variance portfolio to the highest mean, CHASE's 14%.
  EXPECT_NEAR(line.back().return_pct, *std::max_element(c.mean.begin() + 1, c.mean.begin() + 4) * 10000.0, 1e-9);
  const double span = line.back().risk_pct - line.front().risk_pct;
  for (std::size_t k = 0; k < line.size(); ++k) {
    EXPECT_NEAR(line[k].risk_pct, oracle_risk_pct(c, line[k].return_pct), 1e-7) << "point " << k;
    if (k == 0) continue;
    EXPECT_GT(line[k].return_pct, line[k - 1].return_pct) << "point " << k;
    // Halfway between two points the chord stays within 0.5% of the line's
    // span of risk of the frontier itself.
    const double mid = (line[k].return_pct + line[k - 1].return_pct) / 2;
    const double chord = (line[k].risk_pct + line[k - 1].risk_pct) / 2;
    EXPECT_LT(std::fabs(chord - oracle_risk_pct(c, mid)), 0.005 * span) << "between points " << k - 1 << " and " << k;
  }
  // Below the minimum-variance return risk only rises: the first point is
  // the least risk of all.
  for (double below : {0.01, 0.1})
    EXPECT_GT(oracle_risk_pct(c, line.front().return_pct - below), line.front().risk_pct);
}

TEST(FrontierRecord, TheLineWithinLimitsEndsWhereTheLimitsAllowAndLiesRightOfTheLongOnlyOne) {
  const LimitedPlan p;
  const FrontierCase c = case_of(p.plan);
  const auto& line = p.record.limits_frontier;
  ASSERT_GE(line.size(), 10u);
  // The most return within the limits, by hand: every minimum (ALPHA 10,
  // BRAVO 20), then CHASE to its 50 and BRAVO with the rest, 40: 0.1 x 10
  // + 0.4 x 12 + 0.5 x 14 = 12.8%.
  EXPECT_NEAR(line.back().return_pct, 12.8, 1e-6);
  // It begins at set 1 and ends at set 10 as the plan keeps them.
  const auto& sets = p.plan.solution.sets;
  EXPECT_NEAR(line.front().return_pct, sets.retrisk[1] * 100.0, 1e-4);
  EXPECT_NEAR(line.back().return_pct, sets.retrisk[10] * 100.0, 1e-4);
  for (const auto& point : line) EXPECT_GE(point.risk_pct, oracle_risk_pct(c, point.return_pct) - 1e-9);
}

TEST(FrontierRecord, EachLimitIsMarkedInTheSetsThatHoldAWeightAtIt) {
  const LimitedPlan p;
  const auto& limits = p.record.limits;
  ASSERT_EQ(limits.size(), 3u);
  EXPECT_EQ(limits[0].name, "ALPHA");
  EXPECT_DOUBLE_EQ(limits[0].min_pct, 10);
  EXPECT_DOUBLE_EQ(limits[0].max_pct, 30);
  EXPECT_DOUBLE_EQ(limits[1].min_pct, 20);
  EXPECT_DOUBLE_EQ(limits[1].max_pct, 100);
  EXPECT_DOUBLE_EQ(limits[2].min_pct, 0);
  EXPECT_DOUBLE_EQ(limits[2].max_pct, 50);
  // Set 10 holds ALPHA at its least and CHASE at its most, BRAVO between.
  auto holds = [](const std::vector<int>& sets, int k) { return std::count(sets.begin(), sets.end(), k) == 1; };
  EXPECT_TRUE(holds(limits[0].at_min, 10));
  EXPECT_TRUE(holds(limits[2].at_max, 10));
  EXPECT_FALSE(holds(limits[1].at_min, 10) || holds(limits[1].at_max, 10));
  // Every mark agrees with the weight the set holds, and every weight at a
  // limit is marked.
  const auto& w = p.plan.solution.sets.optport;
  const double lower[] = {0.1, 0.2, 0.0}, upper[] = {0.3, 1.0, 0.5};
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 10; ++k) {
      const auto& limit = limits[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(holds(limit.at_min, k), std::fabs(w[i][k] - lower[i - 1]) < 1e-6) << i << " " << k;
      EXPECT_EQ(holds(limit.at_max, k), std::fabs(w[i][k] - upper[i - 1]) < 1e-6) << i << " " << k;
    }
}

TEST(FrontierRecord, ARunWithoutSettingsHasTheLongOnlyLineAlone) {
  PlanState plan = three_investment_plan();
  optimiser::SetsRequest request;
  request.keep_long_only_frontier = true;
  optimiser::plan_sets(plan, optimiser::ReturnsRank::full, request);
  report::RunReport record;
  record.limits_frontier = {{1, 2}};
  screens::frontier_record(plan, std::nullopt, record);
  EXPECT_FALSE(record.long_only_frontier.empty());
  EXPECT_TRUE(record.limits_frontier.empty());
  EXPECT_TRUE(record.limits.empty());
}

// The lines are drawn from the frontiers the plan kept, not solved again:
// a frontier taken out of the plan leaves its line empty.
TEST(FrontierRecord, TheLinesAreTheFrontiersThePlanKept) {
  for (const bool long_only_line : {true, false}) {
    LimitedPlan p;
    if (long_only_line) p.plan.solution.sets_frontier.reset();
    else p.plan.solution.long_only_frontier.reset();
    screens::frontier_record(p.plan, p.settings, p.record);
    EXPECT_EQ(p.record.long_only_frontier.empty(), !long_only_line);
    EXPECT_EQ(p.record.limits_frontier.empty(), long_only_line);
  }
}

}  // namespace
}  // namespace qv::testing
