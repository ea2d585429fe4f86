// The plan's sets for a client with limits: the request's limits give the
// exact frontier within them, with every limit at 0 and 100 the long-only
// sets bit for bit, and limits that leave one mix give it ten times.
#include <gtest/gtest.h>

#include <cstring>

#include "model/sets_rule.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_sets.h"
#include "optimiser_plan_fixture.h"

namespace qv::optimiser {
namespace {

SetsRequest within(const ClientSettings& settings, int n) {
  SetsRequest request;
  request.limits = weight_limits(settings, n);
  return request;
}

TEST(PlanLimits, LimitsOfNoneAndAHundredAreTheLongOnlySetsBitForBit) {
  PlanState long_only = testing::three_investment_plan();
  SetsRequest asked;
  asked.long_only = true;
  const PlanSets expected = plan_sets(long_only, ReturnsRank::full, asked);
  ASSERT_TRUE(expected.formed);

  PlanState limited = testing::three_investment_plan();
  const char* const blank[3][2] = {{"", ""}, {"0", "100"}, {"", "100.00"}};
  const PlanSets& sets = plan_sets(limited, ReturnsRank::full, within(testing::settings_of(limited, blank), 3));
  ASSERT_TRUE(sets.formed);
  EXPECT_EQ(sets.sets_method, SetsMethod::within_limits);
  EXPECT_EQ(std::memcmp(sets.retrisk, expected.retrisk, sizeof sets.retrisk), 0);
  EXPECT_EQ(std::memcmp(sets.optport, expected.optport, sizeof sets.optport), 0);
  EXPECT_STREQ(sets_rule_line(sets.sets_method), "EFFICIENT SETS WITHIN THE CLIENT'S LIMITS");
}

TEST(PlanLimits, EverySetKeepsEachWeightWithinItsLimits) {
  PlanState plan = testing::three_investment_plan();
  const char* const limits[3][2] = {{"10", "30"}, {"20", ""}, {"", "50"}};
  const PlanSets& sets = plan_sets(plan, ReturnsRank::full, within(testing::settings_of(plan, limits), 3));
  ASSERT_TRUE(sets.formed);
  const double lower[] = {0.10, 0.20, 0.0}, upper[] = {0.30, 1.0, 0.50};
  for (int k = 1; k <= 10; ++k) {
    double sum = 0;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_GE(sets.optport[i][k], lower[i - 1] - 1e-6) << "set " << k << " investment " << i;
      EXPECT_LE(sets.optport[i][k], upper[i - 1] + 1e-6) << "set " << k << " investment " << i;
      sum += sets.optport[i][k];
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    if (k > 1) {
      EXPECT_GE(sets.retrisk[k], sets.retrisk[k - 1]);
    }
  }
}

TEST(PlanLimits, FixedWeightsLeaveOneMixTenTimes) {
  PlanState plan = testing::three_investment_plan();
  const char* const fixed[3][2] = {{"25", "25"}, {"50", "50"}, {"25", "25"}};
  const PlanSets& sets = plan_sets(plan, ReturnsRank::full, within(testing::settings_of(plan, fixed), 3));
  ASSERT_TRUE(sets.formed);
  EXPECT_EQ(sets.sets_method, SetsMethod::limits_one_mix);
  EXPECT_STREQ(sets_rule_line(sets.sets_method), "THE CLIENT'S LIMITS LEAVE ONE MIX");
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FLOAT_EQ(sets.optport[1][k], 0.25f);
    EXPECT_FLOAT_EQ(sets.optport[2][k], 0.50f);
    EXPECT_EQ(sets.retrisk[k], sets.retrisk[1]);
  }
}

// Returns too alike for the closed form (ReturnsRank::deficient, as
// returns_rank finds a copied series) still give the one mix that the limits
// leave: all fixed, or all but one, which takes what the others leave.
TEST(PlanLimits, LimitsThatLeaveOneMixAreNotRefusedAsTooAlike) {
  struct Case {
    const char* limits[3][2];
    float middle;  // the second investment's weight in every set
  };
  const Case cases[] = {{{{"25", "25"}, {"50", "50"}, {"25", "25"}}, 0.50f},
                        {{{"25", "25"}, {"", ""}, {"30", "30"}}, 0.45f},
                        {{{"40", ""}, {"35", ""}, {"25", ""}}, 0.35f},
                        {{{"", "40"}, {"", "20"}, {"", "40"}}, 0.20f}};
  for (const Case& c : cases) {
    PlanState plan = testing::three_investment_plan();
    const PlanSets& sets = plan_sets(plan, ReturnsRank::deficient, within(testing::settings_of(plan, c.limits), 3));
    ASSERT_TRUE(sets.formed) << c.limits[1][0];
    EXPECT_EQ(sets.sets_method, SetsMethod::limits_one_mix);
    for (int k = 1; k <= 10; ++k) EXPECT_FLOAT_EQ(sets.optport[2][k], c.middle) << k;
  }
  // Room to trade risk for return needs the returns told apart.
  PlanState plan = testing::three_investment_plan();
  const char* const room[3][2] = {{"25", "25"}, {"", ""}, {"", ""}};
  EXPECT_EQ(plan_sets(plan, ReturnsRank::deficient, within(testing::settings_of(plan, room), 3)).setup,
            SetupOutcome::returns_dependent);
}

// A singular risk matrix (two investments alike) has no frontier to walk,
// but limits that fix the mix still give it, its variance w'Vw.
TEST(PlanLimits, ASingularRiskMatrixStillGivesTheMixTheLimitsFix) {
  AssetMatrix cov{};
  AssetVector mean{};
  for (int i = 1; i <= 3; ++i) {
    mean[i] = 0.01 * i;
    for (int j = 1; j <= 3; ++j) cov[i][j] = i == 3 || j == 3 ? (i == j ? 0.04 : 0.0) : 0.01;
  }
  WeightLimits limits;
  limits.lower = {0, 0.2, 0.3, 0.5};
  limits.upper = {0, 0.2, 1.0, 0.5};
  const Frontier f = frontier_within_limits(3, cov, mean, limits);
  ASSERT_TRUE(f.formed());
  ASSERT_EQ(f.corners, 1);
  EXPECT_DOUBLE_EQ(f.corner[0].w[2], 0.3);
  EXPECT_DOUBLE_EQ(f.corner[0].ret, 0.01 * 0.2 + 0.02 * 0.3 + 0.03 * 0.5);
  EXPECT_DOUBLE_EQ(f.corner[0].variance, 0.5 * 0.5 * 0.01 + 0.5 * 0.5 * 0.04);
  limits.lower[1] = 0.0;  // two weights free: nothing to walk on
  limits.upper[1] = 1.0;
  EXPECT_EQ(frontier_within_limits(3, cov, mean, limits).outcome, FrontierOutcome::not_positive_definite);
}

}  // namespace
}  // namespace qv::optimiser
