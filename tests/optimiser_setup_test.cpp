#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "optimiser/plan_setup.h"
#include "optimiser_plan_fixture.h"

namespace qv::optimiser {
namespace {

using testing::fixture_plan;
using qv::covariance_slot;
using testing::three_investment_plan;

// n investments whose slot s holds the text "<s>.25" (an off-diagonal value
// that tells its slot apart) and, where none is written, "x": slots that are
// read become "%6.3f" texts, the others must stay "x".
PlanState numbered_slots(int n) {
  PlanState plan;
  plan.data.n = n;
  for (int i = 1; i <= n; ++i) {
    plan.data.retin[i] = 0.1f + 0.01f * static_cast<float>(i);
    plan.data.devin[i] = 0.2f;
  }
  for (int s = 1; s <= 59; ++s) std::snprintf(plan.data.covar[s], sizeof plan.data.covar[s], "x");
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) std::snprintf(plan.data.covar[covariance_slot(i, j)], 10, "%d.25", covariance_slot(i, j));
  return plan;
}

class OptimiserSetupSlots : public ::testing::TestWithParam<int> {};

TEST_P(OptimiserSetupSlots, EachPairComesFromItsSlotInPlanScale) {
  const int n = GetParam();
  PlanState plan = numbered_slots(n);
  plan_setup(plan);
  std::set<int> read;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      const int s = covariance_slot(i, j);
      read.insert(s);
      if (i == j) {
        EXPECT_FLOAT_EQ(plan.solution.v[i][i], 0.002f * 0.002f) << "variance of " << i << " from the deviations";
      } else {
        const float expected = static_cast<float>((s + 0.25) / 1000000.0);
        EXPECT_EQ(plan.solution.v[i][j], expected) << i << "," << j << " slot " << s;
        EXPECT_EQ(plan.solution.v[j][i], expected) << j << "," << i << " slot " << s;
      }
    }
  for (int s = 1; s <= 59; ++s) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%6.3f", s + 0.25);
    EXPECT_STREQ(plan.data.covar[s], read.count(s) ? expected : "x") << "slot " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, OptimiserSetupSlots, ::testing::Values(2, 5, 6, 7, 10));

TEST(OptimiserSetup, SecondBlockReadsOnlyItsOwnSlots) {
  // n = 6: only slot 41, the variance of 6; n = 7: 41 to 43, (6, 7) from 42.
  PlanState six = numbered_slots(6);
  plan_setup(six);
  EXPECT_STREQ(six.data.covar[41], "41.250");
  EXPECT_STREQ(six.data.covar[42], "x");
  EXPECT_EQ(six.solution.v[3][6], static_cast<float>(18.25 / 1000000.0));
  PlanState seven = numbered_slots(7);
  plan_setup(seven);
  EXPECT_EQ(seven.solution.v[6][7], static_cast<float>(42.25 / 1000000.0));
  EXPECT_STREQ(seven.data.covar[44], "x");
}

TEST(OptimiserSetup, EmptySlotCountsAsZeroAndIsWrittenBack) {
  PlanState plan = three_investment_plan();
  plan.data.covar[covariance_slot(1, 3)][0] = '\0';
  ASSERT_EQ(plan_setup(plan), SetupOutcome::ok);
  EXPECT_EQ(plan.solution.v[1][3], 0.0f);
  EXPECT_EQ(plan.solution.v[3][1], 0.0f);
  EXPECT_STREQ(plan.data.covar[covariance_slot(1, 3)], " 0.000");
}

TEST(OptimiserSetup, ReturnsAndDeviationsPassThroughThreeDecimals) {
  PlanState plan = three_investment_plan();
  plan.data.retin[1] = 0.12345f;
  plan.data.devin[1] = 0.15049f;
  ASSERT_EQ(plan_setup(plan), SetupOutcome::ok);
  EXPECT_FLOAT_EQ(plan.data.retin[1], 0.123f);
  EXPECT_FLOAT_EQ(plan.work.b[2][1], 0.00123f);
  EXPECT_FLOAT_EQ(plan.data.devin[1], 0.150f);
  EXPECT_FLOAT_EQ(plan.work.p1[1][1], 0.0015f * 0.0015f);
  EXPECT_EQ(plan.solution.t[1], 1.0f);
}

TEST(OptimiserSetup, VarianceSlotsHaveNoEffect) {
  PlanState plain = three_investment_plan();
  PlanState changed = three_investment_plan();
  for (int i = 1; i <= 3; ++i) std::snprintf(changed.data.covar[covariance_slot(i, i)], 10, "%s", "99.999");
  ASSERT_EQ(plan_setup(plain), SetupOutcome::ok);
  ASSERT_EQ(plan_setup(changed), SetupOutcome::ok);
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(plain.solution.c[i][k], changed.solution.c[i][k]) << i << "," << k;
}

// The weights at a required return meet both constraints and are the
// minimum-variance ones for the covariances as the statistics gave them:
// moving along the only direction that keeps both constraints (d) does not
// change the variance to first order, d'Vw = 0.
TEST(OptimiserSetup, WeightsAreTheMinimumVarianceOnesForTheTrueCovariances) {
  PlanState plan = three_investment_plan();
  ASSERT_EQ(plan_setup(plan), SetupOutcome::ok);
  const double sd[4] = {0, 0.15, 0.20, 0.25};
  const double mu[4] = {0, 0.10, 0.12, 0.14};
  double cov[4][4];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      cov[i][j] = i == j ? sd[i] * sd[i] : testing::three_investment_correlation(std::min(i, j), std::max(i, j)) * sd[i] * sd[j];
  const double target = 0.12 / 100.0;  // plan scale
  double w[4], sum = 0, ret = 0;
  for (int i = 1; i <= 3; ++i) {
    w[i] = plan.solution.c[i][1] * 1.0 + plan.solution.c[i][2] * target;
    sum += w[i];
    ret += w[i] * mu[i] / 100.0;
  }
  EXPECT_NEAR(sum, 1.0, 1e-5);
  EXPECT_NEAR(ret / target, 1.0, 1e-5);
  // d is orthogonal to (1,1,1) and to mu: mu steps evenly, so d = (1, -2, 1).
  const double d[4] = {0, 1, -2, 1};
  double dvw = 0, vw_norm = 0;
  for (int i = 1; i <= 3; ++i) {
    double vw = 0;
    for (int j = 1; j <= 3; ++j) vw += cov[i][j] * w[j];
    dvw += d[i] * vw;
    vw_norm += std::fabs(vw);
  }
  EXPECT_LT(std::fabs(dvw) / vw_norm, 1e-3) << "d'Vw = " << dvw;
}

TEST(OptimiserSetup, CountsOutsideTwoToTenAreRefused) {
  for (int n : {-3, 0, 1}) {
    PlanState plan = numbered_slots(2);
    plan.data.n = n;
    EXPECT_EQ(plan_setup(plan), SetupOutcome::too_few_investments) << n;
  }
  PlanState plan = numbered_slots(2);
  plan.data.n = 11;
  EXPECT_EQ(plan_setup(plan), SetupOutcome::too_many_investments);
  // A names file may give any count: the reason looks at no investment
  // beyond the plan's arrays.
  plan.data.n = 30000;
  EXPECT_EQ(plan_setup(plan), SetupOutcome::too_many_investments);
  EXPECT_EQ(setup_failure_reason(SetupOutcome::too_many_investments, plan),
            "THE CLIENT FILES NAME MORE THAN 10 INVESTMENTS");
}

TEST(OptimiserSetup, TenInvestmentsAreRefusedWhateverTheRoundingMakesOfThem) {
  // Ten periods give ten investments a covariance matrix of rank nine at most;
  // the client files' rounding can leave it looking invertible, as here.
  std::vector<testing::FixtureInvestment> ten;
  static const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  for (int i = 0; i < 10; ++i) ten.push_back({names[i], 0.08 + 0.01 * i, 0.10 + 0.01 * i});
  PlanState plan = fixture_plan(ten, [](int, int) { return 0.1; });
  EXPECT_EQ(plan_setup(plan), SetupOutcome::too_few_periods);
}

TEST(OptimiserSetup, TwoIdenticalSeriesCannotBeSeparated) {
  // Same mean, deviation and covariances. Whether the rounded variance falls
  // above, on or below the rounded covariance, no plan may come of it.
  for (double sd : {0.15, 0.1234, 0.1236}) {
    PlanState plan = fixture_plan({{"TWIN1", 0.11, sd}, {"TWIN2", 0.11, sd}}, [](int, int) { return 1.0; });
    const SetupOutcome outcome = plan_setup(plan);
    EXPECT_TRUE(outcome == SetupOutcome::rounded_not_definite || outcome == SetupOutcome::returns_alike)
        << "deviation " << sd << " gave outcome " << static_cast<int>(outcome);
  }
}

TEST(OptimiserSetup, ARiskMatrixTheRoundingLeavesSingularIsBlamedOnTheRounding) {
  // Correlation 0.9998 of two deviations of 10%: the covariance slot 0.9998
  // rounds to 1.000, the two variances are 1.000 as well, so the matrix
  // read back is singular by hand, the one the statistics had is not.
  PlanState plan = fixture_plan({{"A", 0.11, 0.10}, {"B", 0.07, 0.10}}, [](int i, int j) { return i == j ? 1.0 : 0.9998; });
  EXPECT_EQ(plan_setup(plan), SetupOutcome::rounded_not_definite);
  EXPECT_EQ(std::string(setup_failure_reason(SetupOutcome::rounded_not_definite)),
            "THE CLIENT FILES' ROUNDED FIGURES GIVE NO VALID RISK MATRIX");
}

TEST(OptimiserSetup, EqualMeansFailTheSecondInversion) {
  PlanState plan = fixture_plan({{"A", 0.1, 0.15}, {"B", 0.1, 0.20}, {"C", 0.1, 0.25}}, [](int, int) { return 0.3; });
  EXPECT_EQ(plan_setup(plan), SetupOutcome::returns_alike);
  EXPECT_EQ(plan.data.n, 3) << "the count is restored after the second inversion";
}

TEST(OptimiserSetup, AFigureWithoutAValueOrBeyondSinglePrecisionEndsTheSetUp) {
  struct Spoiled {
    const char* what;
    void (*spoil)(PlanState&);
  };
  const Spoiled cases[] = {
      {"a mean return read back as N/A", [](PlanState& p) { p.data.retin[2] = std::nanf(""); }},
      {"an infinite deviation", [](PlanState& p) { p.data.devin[3] = INFINITY; }},
      {"a covariance written as N/A", [](PlanState& p) { std::snprintf(p.data.covar[covariance_slot(1, 3)], 10, "N/A"); }},
      {"a variance slot written as N/A", [](PlanState& p) { std::snprintf(p.data.covar[covariance_slot(2, 2)], 10, " N/A"); }},
      {"a covariance beyond a float", [](PlanState& p) { std::snprintf(p.data.covar[covariance_slot(2, 3)], 10, "-1e39"); }},
  };
  for (const Spoiled& c : cases) {
    PlanState plan = three_investment_plan();
    c.spoil(plan);
    EXPECT_EQ(plan_setup(plan), SetupOutcome::figures_too_large) << c.what;
  }
  // Large figures that a float holds are no reason to refuse.
  PlanState plan = three_investment_plan();
  std::snprintf(plan.data.covar[covariance_slot(1, 2)], 10, "1e30");
  EXPECT_NE(plan_setup(plan), SetupOutcome::figures_too_large);
}

TEST(OptimiserSetup, FailureReasonsAreShortUpperCaseLines) {
  for (auto outcome : {SetupOutcome::too_few_investments, SetupOutcome::too_many_investments,
                       SetupOutcome::too_few_periods, SetupOutcome::returns_dependent, SetupOutcome::rounded_not_definite,
                       SetupOutcome::returns_alike, SetupOutcome::figures_too_large}) {
    const std::string reason = setup_failure_reason(outcome);
    EXPECT_FALSE(reason.empty());
    EXPECT_LE(reason.size(), 78u) << reason;
    for (char ch : reason) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << reason;
  }
}

}  // namespace
}  // namespace qv::optimiser
