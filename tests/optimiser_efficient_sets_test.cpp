#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "optimiser/efficient_sets.h"
#include "optimiser/plan_sets.h"
#include "optimiser/plan_setup.h"
#include "optimiser_plan_fixture.h"
#include "support/capture_image.h"
#include "support/scratch_dir.h"
#include "support/frontier_oracle.h"

namespace qv::optimiser {
namespace {

using testing::fixture_plan;
using testing::PlanRig;

// Correlated so closely that the least-variance mix would hold LOWER above
// the whole (covariance 0.02625 over LOWER's variance 0.0225): the range is
// efficient from its lower end, all LOWER.
PlanState two_investment_plan() {
  return fixture_plan({{"LOWER", 0.10, 0.15}, {"UPPER", 0.12, 0.25}}, [](int, int) { return 0.7; });
}

// The same two at a correlation of 0.3: the least-variance mix holds
// (0.0625 - 0.01125) / (0.0225 + 0.0625 - 0.0225) = 82% LOWER, at a return of
// 0.82 x 10 + 0.18 x 12 = 10.36% and a variance of
// 0.82^2 x 0.0225 + 0.18^2 x 0.0625 + 2 x 0.82 x 0.18 x 0.01125 = 0.020475.
PlanState two_investment_plan_below_minimum_variance() {
  return fixture_plan({{"LOWER", 0.10, 0.15}, {"UPPER", 0.12, 0.25}}, [](int, int) { return 0.3; });
}

// LOWER is the riskier of two closely correlated investments: the
// least-variance mix, -0.005 / 0.07 of LOWER and the rest HIGH, returns
// 12.14%, above HIGH's 12%, so the whole range 10%..12% lies below it.
PlanState no_efficient_set_plan() {
  return fixture_plan({{"LOWER", 0.10, 0.30}, {"HIGH", 0.12, 0.10}}, [](int, int) { return 0.5; });
}

// Middle asset held short at every return: the weights never all lie in 0..1.
PlanState empty_range_plan() {
  return fixture_plan({{"ONE", 0.10, 0.10}, {"TWO", 0.12, 0.40}, {"THREE", 0.14, 0.12}},
                      [](int i, int j) { return i == 1 && j == 3 ? 0.1 : 0.7; });
}

TEST(OptimiserEfficientSets, TwoInvestmentsSpanTheirReturnsInTenStepsBelowTheUpperEnd) {
  PlanState plan = two_investment_plan();
  ASSERT_EQ(plan_setup(plan), SetupOutcome::ok);
  const PlanSets sets = compute_efficient_sets(plan);
  ASSERT_TRUE(sets.formed);
  for (int k = 1; k <= 10; ++k) {
    const double expected = 10.0 + 0.2 * (k - 1);
    EXPECT_NEAR(sets.shown_return[k], expected, 1e-3) << k;
    EXPECT_NEAR(sets.retrisk[k], expected / 100.0, 1e-6) << k;
  }
}

TEST(OptimiserEfficientSets, RiskCountsTheCovariance) {
  PlanState plan = two_investment_plan();
  ASSERT_EQ(plan_setup(plan), SetupOutcome::ok);
  const PlanSets sets = compute_efficient_sets(plan);
  ASSERT_TRUE(sets.formed);
  // Set 6 holds half of each.
  const double with_covariance = std::sqrt(0.25 * 0.15 * 0.15 + 0.25 * 0.25 * 0.25 + 2 * 0.25 * 0.7 * 0.15 * 0.25);
  EXPECT_NEAR(sets.shown_risk[6], with_covariance * 100.0, 1e-3);
  EXPECT_NEAR(sets.shown_risk[1], 15.0, 1e-3);
}

TEST(OptimiserEfficientSets, SetsStartAtTheMinimumVarianceReturnAndSaySo) {
  PlanRig rig;
  rig.plan = two_investment_plan_below_minimum_variance();
  ASSERT_EQ(plan_sets(rig.plan).setup, SetupOutcome::ok);
  rig.keys().type(" ");
  ASSERT_FALSE(rig.session.run([&] { efront(rig.ctx); }));
  EXPECT_EQ(rig.plan.solution.sets.sets_method, SetsMethod::closed_form_from_minimum_variance);
  const screen::ScreenModel& shown = rig.keys().snapshots.back();
  // 10.36% at a risk of sqrt(0.020475) = 14.31%, then steps of
  // (12 - 10.36) / 10 = 0.164 points up to 11.836%.
  EXPECT_EQ(shown.line_text(8).substr(24, 22), " 10.36           14.31");
  EXPECT_EQ(shown.line_text(17).substr(24, 6), " 11.84");
  EXPECT_EQ(shown.line_text(20).substr(16, 46), "CLOSED FORM, FROM THE MINIMUM-VARIANCE RETURN ");
  double before = 0.0;
  for (int k = 1; k <= 10; ++k) {
    const double risk = std::stod(shown.line_text(7 + k).substr(40, 6));
    EXPECT_GE(risk, before) << "set " << k << " has less risk than the set below it";
    before = risk;
  }
}

TEST(OptimiserEfficientSets, ARangeStartingAtTheMinimumVarianceReturnShowsNoRuleLine) {
  PlanRig rig;
  rig.plan = two_investment_plan();
  ASSERT_EQ(plan_sets(rig.plan).setup, SetupOutcome::ok);
  rig.keys().type(" ");
  ASSERT_FALSE(rig.session.run([&] { efront(rig.ctx); }));
  EXPECT_EQ(rig.plan.solution.sets.sets_method, SetsMethod::closed_form);
  EXPECT_EQ(rig.keys().snapshots.back().line_text(20), std::string(80, ' '));
}

TEST(OptimiserEfficientSets, RangeWhollyBelowTheMinimumVarianceReturnGivesTheLongOnlySets) {
  PlanRig rig;
  rig.plan = no_efficient_set_plan();
  ASSERT_EQ(plan_sets(rig.plan).setup, SetupOutcome::ok);
  rig.keys().type(" ");
  screens::Next next = screens::Next::end_run;
  ASSERT_FALSE(rig.session.run([&] { next = efront(rig.ctx); }));
  EXPECT_EQ(next, screens::Next::go_on);
  EXPECT_EQ(rig.plan.solution.sets.sets_method, SetsMethod::long_only_no_efficient_set);
  const screen::ScreenModel& shown = rig.keys().snapshots.back();
  EXPECT_EQ(shown.line_text(20).substr(16, 54), "LONG-ONLY SETS - NO EFFICIENT CLOSED-FORM SET IN 0..1 ");
  // Long only, HIGH alone has both the least risk and the most return: every
  // set is all HIGH, 12% at a risk of 10%.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(shown.line_text(7 + k).substr(24, 22), " 12.00           10.00") << k;
    EXPECT_EQ(rig.plan.solution.sets.optport[2][k], 1.0f) << k;
  }
}

TEST(OptimiserEfficientSets, RangeOfWidthZeroGivesTenEqualSets) {
  PlanState plan;
  plan.data.n = 2;
  plan.solution.t[1] = 1.0f;
  plan.solution.c[1][1] = 1.0f, plan.solution.c[1][2] = -100.0f;  // weight 1 at 0, 0 at 0.01
  plan.solution.c[2][1] = -1.0f, plan.solution.c[2][2] = 100.0f;  // weight 0 at 0.01, 1 at 0.02
  const PlanSets sets = compute_efficient_sets(plan);
  ASSERT_TRUE(sets.formed);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(sets.shown_return[k], sets.shown_return[1]) << k;
  EXPECT_NEAR(sets.shown_return[1], 100.0, 1e-3);
}

TEST(OptimiserEfficientSets, ReportLayout) {
  PlanRig rig;
  std::snprintf(rig.ws.namee, sizeof rig.ws.namee, "AB  ");
  rig.plan = two_investment_plan();
  ASSERT_EQ(plan_sets(rig.plan).setup, SetupOutcome::ok);
  rig.keys().type("q");
  ASSERT_FALSE(rig.session.run([&] { efront(rig.ctx); }));
  ASSERT_EQ(rig.keys().snapshots.size(), 1u);
  const screen::ScreenModel& shown = rig.keys().snapshots.back();
  auto at = [&](int x, int y, int count) { return shown.line_text(y).substr(x - 1, count); };
  EXPECT_EQ(at(1, 2, 49), std::string(16, ' ') + "       PORTFOLIO'S EFFICIENT SETS");
  EXPECT_EQ(at(17, 3, 32), std::string(32, '-'));
  EXPECT_EQ(shown.line_text(4), std::string(80, ' '));
  EXPECT_EQ(at(17, 5, 30), "    PERCENTAGE      PERCENTAGE");
  EXPECT_EQ(at(17, 6, 26), "      RETURN          RISK");
  EXPECT_EQ(at(17, 7, 30), "    ----------     -----------");
  EXPECT_EQ(at(1, 8, 46), std::string(24, ' ') + " 10.00" + std::string(10, ' ') + " 15.00");
  EXPECT_EQ(at(25, 17, 6), " 11.80");
  EXPECT_EQ(shown.line_text(18), std::string(80, ' '));
  EXPECT_EQ(at(1, 19, 46), std::string(16, ' ') + std::string(30, '-'));
  EXPECT_EQ(at(1, 22, 5), "AB   ");
  EXPECT_EQ(at(30, 23, 25), "Press any key to continue");
}

// The report says why in place of the ten lines, is captured, waits, and the
// run ends.
void expect_no_sets_report(PlanState plan) {
  testing::ScratchDir scratch;
  PlanRig rig;
  rig.plan = plan;
  rig.plan.solution.sets = compute_efficient_sets(rig.plan);
  EXPECT_FALSE(rig.plan.solution.sets.formed);
  rig.keys().type(" ");
  screens::Next next = screens::Next::go_on;
  ASSERT_FALSE(rig.session.run([&] { next = efront(rig.ctx); }));
  EXPECT_EQ(next, screens::Next::end_run) << "the run must end";
  ASSERT_EQ(rig.keys().snapshots.size(), 1u);
  const screen::ScreenModel& shown = rig.keys().snapshots.back();
  EXPECT_EQ(shown.line_text(8).substr(16, 37), "NO REQUIRED RETURN KEEPS EVERY WEIGHT");
  for (int y = 11; y <= 17; ++y) EXPECT_EQ(shown.line_text(y), std::string(80, ' ')) << y;
  EXPECT_EQ(shown.line_text(19).substr(16, 30), std::string(30, '-'));
  EXPECT_EQ(shown.line_text(23).substr(29, 20), "Press any key to end");
  EXPECT_EQ(scratch.read("alocdump"), testing::capture_image(shown, 23));
}

// The plan's own inputs, in double, as the long-only frontier sees them.
testing::FrontierCase plan_inputs(const PlanState& plan) {
  testing::FrontierCase c;
  c.n = plan.data.n;
  for (int i = 1; i <= plan.data.n; ++i) {
    c.mean[i] = plan.work.b[2][i];
    for (int j = 1; j <= plan.data.n; ++j) c.cov[i][j] = plan.solution.v[i][j];
  }
  return c;
}

TEST(OptimiserEfficientSets, EmptyCommonRangeGivesTheLongOnlySetsInstead) {
  PlanState plan = empty_range_plan();
  ASSERT_EQ(plan_setup(plan), SetupOutcome::ok);
  const WeightRange range = weight_range(plan);
  ASSERT_GT(range.m3, range.m4) << "the fixture must have an empty range";

  PlanRig rig;
  rig.plan = empty_range_plan();
  ASSERT_EQ(plan_sets(rig.plan).setup, SetupOutcome::ok);
  rig.keys().type(" ");
  screens::Next next = screens::Next::end_run;
  ASSERT_FALSE(rig.session.run([&] { next = efront(rig.ctx); }));
  EXPECT_EQ(next, screens::Next::go_on);
  EXPECT_EQ(rig.plan.solution.sets.sets_method, SetsMethod::long_only_no_range);
  const screen::ScreenModel& shown = rig.keys().snapshots.back();
  EXPECT_EQ(shown.line_text(20).substr(16, 59), "LONG-ONLY SETS - NO CLOSED-FORM RANGE KEEPS WEIGHTS IN 0..1");
  EXPECT_EQ(shown.line_text(23).substr(29, 25), "Press any key to continue");

  // Set 10 is the highest mean, wholly in THREE; set 1 the least risk of all
  // long-only portfolios, by a brute force over every set of held investments.
  const testing::FrontierCase inputs = plan_inputs(rig.plan);
  EXPECT_NEAR(rig.plan.solution.sets.retrisk[10], 0.14f / 100.0f * 100.0f, 1e-7);
  EXPECT_EQ(rig.plan.solution.sets.optport[3][10], 1.0f);
  const double lowest = rig.plan.solution.sets.retrisk[1] / 100.0;
  const testing::OracleOptimum oracle = testing::brute_force_optimum(inputs, lowest);
  ASSERT_TRUE(oracle.feasible);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(rig.plan.solution.sets.optport[i][1], oracle.w[i], 1e-5) << i;
  for (int k = 1; k <= 10; ++k) {
    AssetVector w{};
    double sum = 0;
    for (int i = 1; i <= 3; ++i) sum += w[i] = rig.plan.solution.sets.optport[i][k];
    EXPECT_NEAR(sum, 1.0, 1e-6) << k;
    EXPECT_EQ(testing::kkt_violation(inputs, w, 1e-4), "") << k;
    const double ret = std::stod(shown.line_text(7 + k).substr(24, 6));
    EXPECT_NEAR(ret, rig.plan.solution.sets.retrisk[k] * 100.0, 0.006) << k;
    const double risk = std::stod(shown.line_text(7 + k).substr(40, 6));
    EXPECT_NEAR(risk, std::sqrt(testing::portfolio_variance(inputs, w)) * 10000.0, 0.006) << k;
  }
}

TEST(OptimiserEfficientSets, TheLongOnlyOptionKeepsItsOwnLine) {
  PlanRig rig;
  rig.plan = two_investment_plan();
  ASSERT_EQ(plan_sets(rig.plan, ReturnsRank::full, {.long_only = true, .limits = std::nullopt}).setup, SetupOutcome::ok);
  rig.keys().type(" ");
  ASSERT_FALSE(rig.session.run([&] { efront(rig.ctx); }));
  const screen::ScreenModel& shown = rig.keys().snapshots.back();
  EXPECT_EQ(shown.line_text(20).substr(16, 25), "LONG-ONLY EFFICIENT SETS ");
  // Two investments: the ten sets run from the least-risk mix to the higher
  // mean, where the whole holding is UPPER.
  EXPECT_EQ(rig.plan.solution.sets.optport[2][10], 1.0f);
  EXPECT_EQ(shown.line_text(17).substr(24, 6), " 12.00");
  EXPECT_EQ(shown.line_text(17).substr(40, 6), " 25.00");
}

TEST(OptimiserEfficientSets, WeightThatIgnoresTheReturnIsReportedAndEndsTheRun) {
  PlanState plan;
  plan.data.n = 2;
  plan.solution.t[1] = 1.0f;
  plan.solution.c[1][1] = 0.5f, plan.solution.c[1][2] = 0.0f;
  plan.solution.c[2][1] = 0.5f, plan.solution.c[2][2] = 0.0f;
  expect_no_sets_report(plan);
}

// Which rule gives the ten sets, for each way a plan can go, with and without
// the long-only option: the one decision the screens and the report page
// read.
struct RuleCase {
  const char* what;
  PlanState (*plan)();
  bool long_only;
  SetupOutcome setup;
  bool formed;
  SetsMethod rule;
};

PlanState equal_means_plan() {
  return fixture_plan({{"A", 0.10, 0.15}, {"B", 0.10, 0.20}, {"C", 0.10, 0.25}}, [](int, int) { return 0.3; });
}
PlanState one_investment_plan() { return fixture_plan({{"ONLY", 0.10, 0.15}}, [](int, int) { return 1.0; }); }

class PlanSetsRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PlanSetsRule, DecidesTheRuleAndKeepsItWithTheSets) {
  const RuleCase& c = GetParam();
  PlanState plan = c.plan();
  const PlanSets& sets = plan_sets(plan, ReturnsRank::full, {.long_only = c.long_only, .limits = std::nullopt});
  EXPECT_EQ(&sets, &plan.solution.sets) << "the value the screens and the report read";
  EXPECT_EQ(sets.setup, c.setup);
  EXPECT_EQ(sets.formed, c.formed);
  EXPECT_EQ(sets.sets_method, c.rule);
  if (!sets.formed) return;
  // Whichever rule gave them, each set's weights sum to 1 and give its
  // return: sum of w_i mu_i over the plan's own means.
  for (int k = 1; k <= 10; ++k) {
    double total = 0, ret = 0;
    for (int i = 1; i <= plan.data.n; ++i) {
      total += sets.optport[i][k];
      ret += sets.optport[i][k] * plan.data.retin[i];
      EXPECT_GE(sets.optport[i][k], -1e-6f) << c.what << " set " << k << " investment " << i;
    }
    EXPECT_NEAR(total, 1.0, 1e-5) << c.what << " set " << k;
    EXPECT_NEAR(ret, sets.retrisk[k], 1e-6) << c.what << " set " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlanSetsRule,
    ::testing::Values(
        RuleCase{"range_from_its_lower_end", two_investment_plan, false, SetupOutcome::ok, true, SetsMethod::closed_form},
        RuleCase{"range_from_the_minimum_variance_return", two_investment_plan_below_minimum_variance, false,
                 SetupOutcome::ok, true, SetsMethod::closed_form_from_minimum_variance},
        RuleCase{"no_range", empty_range_plan, false, SetupOutcome::ok, true, SetsMethod::long_only_no_range},
        RuleCase{"no_efficient_set", no_efficient_set_plan, false, SetupOutcome::ok, true,
                 SetsMethod::long_only_no_efficient_set},
        RuleCase{"second_inversion_fails", equal_means_plan, false, SetupOutcome::ok, true,
                 SetsMethod::long_only_unsolvable},
        RuleCase{"asked_for", two_investment_plan, true, SetupOutcome::ok, true, SetsMethod::long_only},
        RuleCase{"asked_for_where_no_range", empty_range_plan, true, SetupOutcome::ok, true, SetsMethod::long_only},
        RuleCase{"asked_for_where_the_second_inversion_fails", equal_means_plan, true, SetupOutcome::ok, true,
                 SetsMethod::long_only},
        RuleCase{"no_set_up", one_investment_plan, false, SetupOutcome::too_few_investments, false,
                 SetsMethod::closed_form},
        RuleCase{"no_set_up_asked_for", one_investment_plan, true, SetupOutcome::too_few_investments, false,
                 SetsMethod::long_only}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qv::optimiser
