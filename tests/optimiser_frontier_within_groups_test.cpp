#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"
#include "support/grouped_cases.h"
#include "support/limited_cases.h"

namespace qv::optimiser {
namespace {

using testing::LimitedCase;

AssetVector vector_of(std::initializer_list<double> values) {
  AssetVector v{};
  int i = 1;
  for (double x : values) v[i++] = x;
  return v;
}

// Means 10%, 8%, 5%; a little correlation.
LimitedCase three_investments() {
  LimitedCase c;
  c.n = 3;
  c.mean = vector_of({0.10, 0.08, 0.05});
  c.cov[1] = vector_of({0.04, 0.006, 0.001});
  c.cov[2] = vector_of({0.006, 0.02, 0.002});
  c.cov[3] = vector_of({0.001, 0.002, 0.01});
  return c;
}

WeightLimits long_only_with(WeightGroups groups) {
  WeightLimits limits;
  limits.upper.fill(1.0);
  limits.groups = groups;
  return limits;
}

// Investments 1 and 2 in one group of at most `most`.
WeightGroups first_two_at_most(double most) {
  WeightGroups g;
  g.count = 1;
  g.of[1] = g.of[2] = 1;
  g.lower[1] = 0.0;
  g.upper[1] = most;
  return g;
}

double group_sum(const AssetVector& w, const WeightGroups& g, int group, int n) {
  double s = 0;
  for (int i = 1; i <= n; ++i)
    if (g.of[i] == group) s += w[i];
  return s;
}

void expect_same_frontier(const Frontier& a, const Frontier& b) {
  ASSERT_EQ(a.outcome, b.outcome);
  ASSERT_EQ(a.corners, b.corners);
  for (int k = 0; k < a.corners; ++k) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.corner[k].ret), std::bit_cast<std::uint64_t>(b.corner[k].ret)) << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.corner[k].variance), std::bit_cast<std::uint64_t>(b.corner[k].variance));
    for (int i = 1; i <= a.n; ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a.corner[k].w[i]), std::bit_cast<std::uint64_t>(b.corner[k].w[i]));
  }
}

// The first two investments may hold 50% between them. The highest return
// fills the first to that 50%, skips the second (its group is full) and
// gives the third the rest: 5% + 2.5% = 7.5%. Below it, the group's sum
// stays at 50% while the first gives weight to the second, until the
// minimum-variance portfolio, which the group's limit does not bind: there
// every weight's gradient is the same.
TEST(OptimiserFrontierWithinGroups, AGroupsMostCapsTheHighestReturnAndHoldsAlongTheFrontier) {
  const LimitedCase c = three_investments();
  const WeightGroups g = first_two_at_most(0.5);
  const Frontier f = frontier_within_limits(c.n, c.cov, c.mean, long_only_with(g));
  ASSERT_EQ(f.outcome, FrontierOutcome::ok);
  const FrontierCorner& top = f.highest_return();
  EXPECT_NEAR(top.w[1], 0.5, 1e-15);
  EXPECT_NEAR(top.w[2], 0.0, 1e-15);
  EXPECT_NEAR(top.w[3], 0.5, 1e-15);
  EXPECT_NEAR(top.ret, 0.075, 1e-15);
  for (int k = 0; k < f.corners; ++k) EXPECT_LE(group_sum(f.corner[k].w, g, 1, 3), 0.5 + 1e-15);
  // The minimum-variance portfolio without the group: V^-1 1 / 1'V^-1 1,
  // worked out by hand from the three-by-three inverse.
  const double det = 0.04 * (0.02 * 0.01 - 0.002 * 0.002) - 0.006 * (0.006 * 0.01 - 0.002 * 0.001) +
                     0.001 * (0.006 * 0.002 - 0.02 * 0.001);
  const double r1 = ((0.02 * 0.01 - 0.002 * 0.002) - (0.006 * 0.01 - 0.002 * 0.001) + (0.006 * 0.002 - 0.02 * 0.001)) / det;
  const double r2 = (-(0.006 * 0.01 - 0.001 * 0.002) + (0.04 * 0.01 - 0.001 * 0.001) - (0.04 * 0.002 - 0.006 * 0.001)) / det;
  const double r3 = ((0.006 * 0.002 - 0.001 * 0.02) - (0.04 * 0.002 - 0.001 * 0.006) + (0.04 * 0.02 - 0.006 * 0.006)) / det;
  const double total = r1 + r2 + r3;
  ASSERT_LT((r1 + r2) / total, 0.5);  // the group's limit does not bind there
  const FrontierCorner& least = f.minimum_variance();
  EXPECT_NEAR(least.w[1], r1 / total, 1e-12);
  EXPECT_NEAR(least.w[2], r2 / total, 1e-12);
  EXPECT_NEAR(least.w[3], r3 / total, 1e-12);
}

// The first two in a group of at most 50%, the first alone allowed 50%: at
// the highest return the group is full with neither member strictly within
// its limits (5% + 2.5% = 7.5%). The second pays too little beside the
// first's risk to take its place, so below that corner the first gives
// straight to the third, the group's sum leaving its most with it, down to
// the least-variance mix of the first and third alone: weights
// (V33 - V13, V11 - V13) / (V11 + V33 - 2 V13) = (0.1875, 0.8125), where the
// second's gradient 0.0129 stays above the budget's 0.0083. The return
// multiplier at the corner: (Vw)_1 - (Vw)_3 = gamma (mu_1 - mu_3) with the
// highest-return weights, 0.015 = 0.05 gamma.
TEST(OptimiserFrontierWithinGroups, AFullGroupWithNoMemberFreeLetsItsBestMemberGoToTheBudget) {
  LimitedCase c;
  c.n = 3;
  c.mean = vector_of({0.10, 0.08, 0.05});
  c.cov[1] = vector_of({0.04, 0.03, 0.001});
  c.cov[2] = vector_of({0.03, 0.3, 0.009});
  c.cov[3] = vector_of({0.001, 0.009, 0.01});
  WeightLimits limits = long_only_with(first_two_at_most(0.5));
  limits.upper[1] = 0.5;
  const Frontier f = frontier_within_limits(c.n, c.cov, c.mean, limits);
  ASSERT_EQ(f.outcome, FrontierOutcome::ok);
  ASSERT_EQ(f.corners, 2);
  EXPECT_NEAR(f.corner[0].w[1], 0.5, 1e-15);
  EXPECT_NEAR(f.corner[0].w[3], 0.5, 1e-15);
  EXPECT_NEAR(f.corner[0].return_multiplier, 0.3, 1e-12);
  EXPECT_NEAR(f.corner[1].w[1], 0.1875, 1e-12);
  EXPECT_NEAR(f.corner[1].w[2], 0.0, 1e-15);
  EXPECT_NEAR(f.corner[1].w[3], 0.8125, 1e-12);
}

// At least 97% in the last two, more than the minimum-variance portfolio
// holds there (88%): every set keeps the group's sum at 97% or more, the
// least-variance set at exactly 97%.
TEST(OptimiserFrontierWithinGroups, AGroupsLeastHoldsTheMinimumVariancePortfolioAtIt) {
  const LimitedCase c = three_investments();
  WeightGroups g;
  g.count = 1;
  g.of[2] = g.of[3] = 1;
  g.lower[1] = 0.97;
  g.upper[1] = 1.0;
  const SetsWithinLimits sets = sets_within_limits(frontier_within_limits(c.n, c.cov, c.mean, long_only_with(g)));
  ASSERT_EQ(sets.outcome, FrontierOutcome::ok);
  ASSERT_FALSE(sets.single_mix);
  for (int k = 1; k <= kFrontierSets; ++k) EXPECT_GE(group_sum(sets.sets.w[k], g, 1, 3), 0.97 - 1e-15) << k;
  EXPECT_NEAR(group_sum(sets.sets.w[1], g, 1, 3), 0.97, 1e-15);
  // The highest return: the first investment takes the 3% the group leaves,
  // the second the group's 97%.
  EXPECT_NEAR(sets.sets.w[10][1], 0.03, 1e-15);
  EXPECT_NEAR(sets.sets.w[10][2], 0.97, 1e-15);
}

// Groups that change nothing give the frontier of the limits on weights
// alone, bit for bit: limits of 0 and 100%, a group of one that says what
// its investment's own limits say, and a group of one folded into them.
TEST(OptimiserFrontierWithinGroups, GroupsThatAddNothingGiveTheFrontierOfTheWeightsAlone) {
  for (unsigned k = 0; k < 40; ++k) {
    const int n = 2 + static_cast<int>(k % 8);
    const LimitedCase c = testing::limited_case(n, testing::LimitKind::loose, 900 + k);
    const WeightLimits alone{c.lower, c.upper, {}};
    const Frontier expected = frontier_within_limits(n, c.cov, c.mean, alone);
    WeightLimits whole = alone;
    whole.groups.count = 2;
    for (int i = 1; i <= n; ++i) whole.groups.of[i] = 1 + i % 2;
    whole.groups.upper[1] = whole.groups.upper[2] = 1.0;
    expect_same_frontier(expected, frontier_within_limits(n, c.cov, c.mean, whole));

    WeightLimits one = alone;
    one.groups.count = 1;
    one.groups.of[n] = 1;
    one.groups.lower[1] = std::max(0.0, c.lower[n] - 0.01);
    one.groups.upper[1] = c.upper[n];
    expect_same_frontier(expected, frontier_within_limits(n, c.cov, c.mean, one));

    // A group of one at 5% to 20% is its investment's limits narrowed to them.
    WeightLimits narrowed = alone;
    narrowed.lower[n] = std::max(c.lower[n], 0.05);
    narrowed.upper[n] = std::max(narrowed.lower[n], std::min(c.upper[n], 0.20));
    WeightLimits grouped = alone;
    grouped.groups.count = 1;
    grouped.groups.of[n] = 1;
    grouped.groups.lower[1] = 0.05;
    grouped.groups.upper[1] = narrowed.upper[n];
    if (!limits_feasible(n, narrowed)) continue;
    expect_same_frontier(frontier_within_limits(n, c.cov, c.mean, narrowed),
                         frontier_within_limits(n, c.cov, c.mean, grouped));
    if (::testing::Test::HasFailure()) FAIL() << "case " << k;
  }
}

TEST(OptimiserFrontierWithinGroups, AGroupWithEqualLimitsKeepsItsSumInEverySet) {
  for (unsigned k = 0; k < 30; ++k) {
    const testing::GroupedCase c = testing::grouped_case(3 + static_cast<int>(k % 7), testing::GroupKind::equal_limits, k);
    const int n = c.table.n;
    const SetsWithinLimits sets = sets_within_limits(frontier_within_limits(n, c.table.cov, c.table.mean, c.limits()));
    ASSERT_EQ(sets.outcome, FrontierOutcome::ok) << k;
    for (int s = 1; s <= kFrontierSets; ++s)
      EXPECT_NEAR(group_sum(sets.sets.w[s], c.groups, 1, n), c.groups.lower[1], 1e-12) << k << " set " << s;
  }
}

// Limits that no portfolio meets, each for another reason, and the same
// limits with the reason mended, which a portfolio meets.
TEST(OptimiserFrontierWithinGroups, LimitsThatLeaveNoPortfolioAreRefusedBeforeTheWalk) {
  const LimitedCase c = three_investments();
  // The first two in group 1 of `least` to `most`; the third in group 2 of
  // at least `third` when that is given.
  auto groups = [](double least, double most, double third) {
    WeightGroups g;
    g.count = third > 0 ? 2 : 1;
    g.of[1] = g.of[2] = 1;
    g.lower[1] = least;
    g.upper[1] = most;
    if (third > 0) {
      g.of[3] = 2;
      g.lower[2] = third;
      g.upper[2] = 1.0;
    }
    return g;
  };
  const struct {
    const char* why;
    AssetVector lower;
    AssetVector upper;
    WeightGroups groups;
    bool feasible;
  } cases[] = {
      {"a group's least above its members' most of 40%", {}, vector_of({0.2, 0.2, 1}), groups(0.5, 1, 0), false},
      {"the same, its members' most 50%", {}, vector_of({0.3, 0.2, 1}), groups(0.5, 1, 0), true},
      {"a group's most below its members' least of 25%", vector_of({0.15, 0.1, 0}), vector_of({1, 1, 1}),
       groups(0, 0.2, 0), false},
      {"the same, its most 25%", vector_of({0.15, 0.1, 0}), vector_of({1, 1, 1}), groups(0, 0.25, 0), true},
      {"group minimums adding up to 110%", {}, vector_of({1, 1, 1}), groups(0.7, 1, 0.4), false},
      {"the same, adding up to 100%", {}, vector_of({1, 1, 1}), groups(0.6, 1, 0.4), true},
      {"a group's most and the rest's adding up to 90%", {}, vector_of({1, 1, 0.4}), groups(0, 0.5, 0), false},
      {"the same, adding up to 100%", {}, vector_of({1, 1, 0.5}), groups(0, 0.5, 0), true},
      {"a group's least above its most", {}, vector_of({1, 1, 1}), groups(0.5, 0.4, 0), false},
  };
  for (const auto& k : cases) {
    const WeightLimits limits{k.lower, k.upper, k.groups};
    EXPECT_EQ(limits_feasible(3, limits), k.feasible) << k.why;
    const Frontier f = frontier_within_limits(3, c.cov, c.mean, limits);
    EXPECT_EQ(f.outcome, k.feasible ? FrontierOutcome::ok : FrontierOutcome::infeasible_limits) << k.why;
  }
}

}  // namespace
}  // namespace qv::optimiser
