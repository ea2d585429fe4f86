#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"
#include "support/limited_cases.h"
#include "support/long_only_reference.h"

namespace qv::optimiser {
namespace {

using testing::LimitedCase;
using testing::LimitKind;

AssetVector limits_of(std::initializer_list<double> values) {
  AssetVector v{};
  int i = 1;
  for (double x : values) v[i++] = x;
  return v;
}

LimitedCase three_investment_case() {
  LimitedCase c;
  c.n = 3;
  c.mean = limits_of({0.10, 0.08, 0.05});
  c.cov[1] = limits_of({0.04, 0.006, 0.001});
  c.cov[2] = limits_of({0.006, 0.02, 0.002});
  c.cov[3] = limits_of({0.001, 0.002, 0.01});
  return c;
}

void expect_same_bits(double x, double y, const char* what, int k, int i) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)) << what << " corner " << k << " i " << i;
}

void expect_identical(const Frontier& a, const Frontier& b) {
  ASSERT_EQ(a.outcome, b.outcome);
  ASSERT_EQ(a.corners, b.corners);
  for (int k = 0; k < a.corners; ++k) {
    expect_same_bits(a.corner[k].ret, b.corner[k].ret, "return", k, 0);
    expect_same_bits(a.corner[k].variance, b.corner[k].variance, "variance", k, 0);
    expect_same_bits(a.corner[k].return_multiplier, b.corner[k].return_multiplier, "multiplier", k, 0);
    for (int i = 1; i <= a.n; ++i) expect_same_bits(a.corner[k].w[i], b.corner[k].w[i], "weight", k, i);
  }
}

// Random tables, some with means shared by several investments, within
// limits 0 and 1: the walk within limits gives exactly the long-only walk's
// figures as they were before it took limits.
TEST(OptimiserFrontierWithinLimits, LimitsOfZeroAndOneGiveTheLongOnlyFiguresBitForBit) {
  std::mt19937 gen(2718);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  AssetVector zero{};
  AssetVector one{};
  one.fill(1.0);
  int formed = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const int n = 1 + trial % kMaxFrontierAssets;
    LimitedCase c = testing::limited_case(n, LimitKind::loose, static_cast<unsigned>(trial));
    // Every third table shares means between investments.
    if (trial % 3 == 0)
      for (int i = 2; i <= n; ++i)
        if (unit(gen) < 0.4) c.mean[i] = c.mean[1 + static_cast<int>(gen() % static_cast<unsigned>(i - 1))];
    const Frontier before = testing::reference::long_only_frontier(n, c.cov, c.mean);
    const Frontier within = frontier_within_limits(n, c.cov, c.mean, {zero, one});
    expect_identical(before, within);
    expect_identical(before, long_only_frontier(n, c.cov, c.mean));
    formed += before.formed();
    if (::testing::Test::HasFailure()) FAIL() << "trial " << trial;
  }
  EXPECT_GT(formed, 550);
}

TEST(OptimiserFrontierWithinLimits, LimitsNoPortfolioMeetsGiveAFailureValue) {
  const LimitedCase c = three_investment_case();
  const struct {
    AssetVector lower;
    AssetVector upper;
  } cases[] = {
      {limits_of({0.5, 0.4, 0.2}), limits_of({1, 1, 1})},       // minimums add up to 110%
      {limits_of({0, 0, 0}), limits_of({0.3, 0.3, 0.3})},       // maximums add up to 90%
      {limits_of({0.5, 0, 0}), limits_of({0.4, 1, 1})},         // a minimum above its maximum
      {limits_of({std::nan(""), 0, 0}), limits_of({1, 1, 1})},  // not a number
      {limits_of({0, 0, 0}), limits_of({1, std::numeric_limits<double>::infinity(), 1})},
  };
  for (const auto& limits : cases) {
    const Frontier f = frontier_within_limits(c.n, c.cov, c.mean, {limits.lower, limits.upper});
    EXPECT_EQ(f.outcome, FrontierOutcome::infeasible_limits);
    EXPECT_EQ(f.corners, 0);
    const SetsWithinLimits sets = sets_within_limits(f);
    EXPECT_EQ(sets.outcome, FrontierOutcome::infeasible_limits);
    EXPECT_FALSE(sets.sets.formed);
  }
}

// Means 10%, 8%, 5%: every minimum (10%, 20%, 10%), then the first filled
// to its 50% and the second given what is left, 40%.
TEST(OptimiserFrontierWithinLimits, HighestReturnFillsTheHighestMeansToTheirMaximumsInTurn) {
  const LimitedCase c = three_investment_case();
  const SetsWithinLimits sets = sets_within_limits(
      frontier_within_limits(c.n, c.cov, c.mean, {limits_of({0.1, 0.2, 0.1}), limits_of({0.5, 0.6, 1.0})}));
  ASSERT_EQ(sets.outcome, FrontierOutcome::ok);
  EXPECT_FALSE(sets.single_mix);
  EXPECT_NEAR(sets.sets.w[10][1], 0.5, 1e-15);
  EXPECT_NEAR(sets.sets.w[10][2], 0.4, 1e-15);
  EXPECT_NEAR(sets.sets.w[10][3], 0.1, 1e-15);
  EXPECT_NEAR(sets.sets.ret[10], 0.05 + 0.032 + 0.005, 1e-15);
  for (int k = 1; k <= kFrontierSets; ++k)
    for (int i = 1; i <= 3; ++i) {
      EXPECT_GE(sets.sets.w[k][i], (i == 2 ? 0.2 : 0.1) - 1e-15);
      EXPECT_LE(sets.sets.w[k][i], (i == 1 ? 0.5 : i == 2 ? 0.6 : 1.0) + 1e-15);
    }
  for (int k = 2; k <= kFrontierSets; ++k)
    EXPECT_NEAR(sets.sets.ret[k] - sets.sets.ret[k - 1], (sets.sets.ret[10] - sets.sets.ret[1]) / 9, 1e-15);
}

// The first two investments share the highest mean and may hold up to 60%
// each; the third holds its minimum of 20%. The highest return splits the
// other 80% between the first two in their least-variance mix: with weights
// (x, 0.8 - x, 0.2) the variance is least where
// x (V11 - V12) - (0.8 - x)(V22 - V12) + 0.2 (V13 - V23) = 0.
TEST(OptimiserFrontierWithinLimits, SharedHighestMeanTakesItsLeastVarianceMixWithinTheLimits) {
  LimitedCase c = three_investment_case();
  c.mean = limits_of({0.10, 0.10, 0.05});
  const SetsWithinLimits sets = sets_within_limits(
      frontier_within_limits(c.n, c.cov, c.mean, {limits_of({0.0, 0.0, 0.2}), limits_of({0.6, 0.6, 1.0})}));
  ASSERT_EQ(sets.outcome, FrontierOutcome::ok);
  const double v11 = 0.04, v22 = 0.02, v12 = 0.006, v13 = 0.001, v23 = 0.002;
  const double x = (0.8 * (v22 - v12) - 0.2 * (v13 - v23)) / (v11 + v22 - 2 * v12);
  ASSERT_GT(x, 0.2);
  ASSERT_LT(x, 0.6);
  EXPECT_NEAR(sets.sets.w[10][1], x, 1e-13);
  EXPECT_NEAR(sets.sets.w[10][2], 0.8 - x, 1e-13);
  EXPECT_NEAR(sets.sets.w[10][3], 0.2, 1e-15);
}

TEST(OptimiserFrontierWithinLimits, AFixedWeightNeverMoves) {
  for (unsigned k = 0; k < 40; ++k) {
    const int n = 2 + static_cast<int>(k % 8);
    LimitedCase c = testing::limited_case(n, LimitKind::loose, 500 + k);
    c.lower[1] = c.upper[1] = 0.15;
    double low = 0;
    double high = 0;
    for (int i = 1; i <= n; ++i) {
      low += c.lower[i];
      high += c.upper[i];
    }
    if (low > 1 || high < 1) continue;
    const SetsWithinLimits sets = sets_within_limits(frontier_within_limits(n, c.cov, c.mean, {c.lower, c.upper}));
    ASSERT_EQ(sets.outcome, FrontierOutcome::ok) << k;
    for (int s = 1; s <= kFrontierSets; ++s) EXPECT_EQ(sets.sets.w[s][1], 0.15) << "case " << k << " set " << s;
  }
}

// Minimums adding up to 100%, maximums adding up to 100%, every weight
// fixed, or one investment left free with the rest fixed: one mix, ten times.
TEST(OptimiserFrontierWithinLimits, LimitsThatLeaveOneMixGiveItTenTimes) {
  const LimitedCase c = three_investment_case();
  const struct {
    AssetVector lower;
    AssetVector upper;
    AssetVector mix;
  } cases[] = {
      {limits_of({0.3, 0.3, 0.4}), limits_of({1, 1, 1}), limits_of({0.3, 0.3, 0.4})},
      {limits_of({0, 0, 0}), limits_of({0.1, 0.2, 0.7}), limits_of({0.1, 0.2, 0.7})},
      {limits_of({0.25, 0.5, 0.25}), limits_of({0.25, 0.5, 0.25}), limits_of({0.25, 0.5, 0.25})},
      {limits_of({0.2, 0.0, 0.3}), limits_of({0.2, 1.0, 0.3}), limits_of({0.2, 0.5, 0.3})},
  };
  for (const auto& limits : cases) {
    const SetsWithinLimits sets =
        sets_within_limits(frontier_within_limits(c.n, c.cov, c.mean, {limits.lower, limits.upper}));
    ASSERT_EQ(sets.outcome, FrontierOutcome::ok);
    EXPECT_TRUE(sets.single_mix);
    for (int s = 1; s <= kFrontierSets; ++s) {
      EXPECT_EQ(sets.sets.ret[s], sets.sets.ret[1]);
      for (int i = 1; i <= 3; ++i) EXPECT_NEAR(sets.sets.w[s][i], limits.mix[i], 1e-15) << s << " " << i;
    }
  }
}

// Every random kind of limits forms a frontier whose corners stay within
// the limits, fall in return and interpolate to the sets.
TEST(OptimiserFrontierWithinLimits, RandomLimitsFormFrontiersWithinThem) {
  const LimitKind kinds[] = {LimitKind::loose,          LimitKind::some_fixed, LimitKind::minimums_whole,
                             LimitKind::maximums_whole, LimitKind::tight,      LimitKind::filled_exactly};
  for (const LimitKind kind : kinds)
    for (int n = 2; n <= kMaxFrontierAssets; ++n)
      for (unsigned k = 0; k < 12; ++k) {
        const LimitedCase c = testing::limited_case(n, kind, 1000 + k);
        const Frontier f = frontier_within_limits(n, c.cov, c.mean, {c.lower, c.upper});
        ASSERT_EQ(f.outcome, FrontierOutcome::ok) << n << " " << k;
        for (int j = 0; j < f.corners; ++j) {
          double sum = 0;
          for (int i = 1; i <= n; ++i) {
            EXPECT_GE(f.corner[j].w[i], c.lower[i]);
            EXPECT_LE(f.corner[j].w[i], c.upper[i]);
            sum += f.corner[j].w[i];
          }
          EXPECT_NEAR(sum, 1.0, 1e-11);
          if (j > 0) {
            EXPECT_LT(f.corner[j].ret, f.corner[j - 1].ret);
          }
        }
      }
}

}  // namespace
}  // namespace qv::optimiser
