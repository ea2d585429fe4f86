#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"
#include "support/frontier_oracle.h"
#include "support/scratch_dir.h"

namespace qv::optimiser {
namespace {

using testing::brute_force_optimum;
using testing::FrontierCase;
using testing::kkt_violation;
using testing::portfolio_variance;

FrontierCase make_case(const std::vector<double>& mean, const std::vector<std::vector<double>>& cov) {
  FrontierCase c;
  c.n = static_cast<int>(mean.size());
  for (int i = 1; i <= c.n; ++i) {
    c.mean[i] = mean[i - 1];
    for (int j = 1; j <= c.n; ++j) c.cov[i][j] = cov[i - 1][j - 1];
  }
  return c;
}

// Deviations and correlations to a covariance matrix.
FrontierCase from_deviations(const std::vector<double>& mean, const std::vector<double>& dev,
                             const std::vector<std::vector<double>>& corr) {
  std::vector<std::vector<double>> cov(mean.size(), std::vector<double>(mean.size()));
  for (std::size_t i = 0; i < mean.size(); ++i)
    for (std::size_t j = 0; j < mean.size(); ++j) cov[i][j] = corr[i][j] * dev[i] * dev[j];
  return make_case(mean, cov);
}

Frontier frontier_of(const FrontierCase& c) { return long_only_frontier(c.n, c.cov, c.mean); }
FrontierSets sets_of(const FrontierCase& c) { return frontier_sets(frontier_of(c)); }

double mean_return(const FrontierCase& c, const AssetVector& w) {
  double r = 0;
  for (int i = 1; i <= c.n; ++i) r += c.mean[i] * w[i];
  return r;
}

// Every set is a long-only portfolio of the required return whose weights add
// up to one, and meets the optimality conditions.
void expect_feasible_and_optimal(const FrontierCase& c, const FrontierSets& sets) {
  ASSERT_TRUE(sets.formed);
  double mean_size = 0;
  for (int i = 1; i <= c.n; ++i) mean_size = std::max(mean_size, std::fabs(c.mean[i]));
  for (int k = 1; k <= kFrontierSets; ++k) {
    double sum = 0;
    for (int i = 1; i <= c.n; ++i) {
      EXPECT_GE(sets.w[k][i], 0.0) << "set " << k << " investment " << i;
      sum += sets.w[k][i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-9) << "set " << k;
    EXPECT_NEAR(mean_return(c, sets.w[k]), sets.ret[k], 1e-9 * mean_size) << "set " << k;
    EXPECT_EQ(kkt_violation(c, sets.w[k], 1e-8), "") << "set " << k;
  }
  for (int k = 2; k <= kFrontierSets; ++k) EXPECT_GE(sets.ret[k], sets.ret[k - 1]) << k;
}

// Every set against the brute force: the same weights and the same variance.
void expect_matches_brute_force(const FrontierCase& c, const FrontierSets& sets) {
  ASSERT_TRUE(sets.formed);
  for (int k = 1; k <= kFrontierSets; ++k) {
    const auto best = brute_force_optimum(c, sets.ret[k]);
    ASSERT_TRUE(best.feasible) << "set " << k;
    const double v = portfolio_variance(c, sets.w[k]);
    EXPECT_NEAR(v, best.variance, 1e-9 * best.variance) << "set " << k;
    for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(sets.w[k][i], best.w[i], 1e-6) << "set " << k << " investment " << i;
  }
}

// The ten returns run evenly from the minimum-variance return to the highest mean.
void expect_even_returns(const FrontierSets& sets, double r_lo, double r_hi) {
  for (int k = 1; k <= kFrontierSets; ++k)
    EXPECT_NEAR(sets.ret[k], r_lo + (k - 1) * (r_hi - r_lo) / 9.0, 1e-12 * std::fabs(r_hi)) << k;
}

// ---------------------------------------------------------------- hand-worked

// Two investments, 10% at 15% risk and 12% at 25%, correlation 0.3:
// covariance 0.01125. The least-variance mix holds
// (0.0625 - 0.01125) / (0.0225 + 0.0625 - 0.0225) = 0.82 of the first, for a
// return of 10.36% and a variance of 0.020475; above it the first weight is
// (0.12 - r) / 0.02.
FrontierCase two_investments() { return from_deviations({0.10, 0.12}, {0.15, 0.25}, {{1, 0.3}, {0.3, 1}}); }

TEST(OptimiserLongOnly, TwoInvestmentsFollowTheLineBetweenTheMinimumVarianceMixAndTheHigherMean) {
  const FrontierCase c = two_investments();
  const FrontierSets sets = sets_of(c);
  ASSERT_TRUE(sets.formed);
  expect_even_returns(sets, 0.1036, 0.12);
  for (int k = 1; k <= kFrontierSets; ++k) {
    EXPECT_NEAR(sets.w[k][1], (0.12 - sets.ret[k]) / 0.02, 1e-12) << k;
    EXPECT_NEAR(sets.w[k][2], 1.0 - (0.12 - sets.ret[k]) / 0.02, 1e-12) << k;
  }
  EXPECT_NEAR(sets.w[1][1], 0.82, 1e-12);
  EXPECT_NEAR(portfolio_variance(c, sets.w[1]), 0.020475, 1e-14);
  EXPECT_EQ(sets.w[10][1], 0.0);
  EXPECT_EQ(sets.w[10][2], 1.0);
}

// The second investment alone stays optimal down to the return multiplier
// at which the first starts to pay its way: (0.0625 - 0.01125) / (0.12 - 0.10).
TEST(OptimiserLongOnly, TwoInvestmentsHaveTwoCornersWithTheirMultipliers) {
  const Frontier f = frontier_of(two_investments());
  ASSERT_TRUE(f.formed());
  ASSERT_EQ(f.corners, 2);
  EXPECT_EQ(f.corner[0].ret, 0.12);
  EXPECT_NEAR(f.corner[0].return_multiplier, 2.5625, 1e-12);
  EXPECT_NEAR(f.corner[0].variance, 0.0625, 1e-15);
  EXPECT_NEAR(f.corner[1].ret, 0.1036, 1e-14);
  EXPECT_EQ(f.corner[1].return_multiplier, 0.0);
  EXPECT_NEAR(f.corner[1].variance, 0.020475, 1e-14);
}

// Two investments where the safer one is also so closely tied to the other
// that no mix has less variance than it alone: deviations 20% and 30%,
// correlation 0.9, so the unconstrained minimum would short the second. A
// third, independent investment at 25% enters the minimum-variance
// portfolio, which holds the first and the third in the ratio of their
// inverse variances, 25 : 16, and none of the second.
FrontierCase minimum_variance_with_a_zero() {
  return from_deviations({0.08, 0.14, 0.10}, {0.20, 0.30, 0.25}, {{1, 0.9, 0}, {0.9, 1, 0}, {0, 0, 1}});
}

TEST(OptimiserLongOnly, MinimumVariancePortfolioCanHoldNothingOfAnInvestment) {
  const FrontierCase c = minimum_variance_with_a_zero();
  const FrontierSets sets = sets_of(c);
  ASSERT_TRUE(sets.formed);
  EXPECT_NEAR(sets.w[1][1], 25.0 / 41.0, 1e-12);
  EXPECT_EQ(sets.w[1][2], 0.0);
  EXPECT_NEAR(sets.w[1][3], 16.0 / 41.0, 1e-12);
  expect_even_returns(sets, 3.6 / 41.0, 0.14);
  EXPECT_EQ(sets.w[10][2], 1.0);
  expect_feasible_and_optimal(c, sets);
  expect_matches_brute_force(c, sets);
}

TEST(OptimiserLongOnly, EqualMeansMakeEverySetTheMinimumVariancePortfolio) {
  FrontierCase c = minimum_variance_with_a_zero();
  for (int i = 1; i <= 3; ++i) c.mean[i] = 0.10;
  const FrontierSets sets = sets_of(c);
  ASSERT_TRUE(sets.formed);
  for (int k = 1; k <= kFrontierSets; ++k) {
    EXPECT_EQ(sets.ret[k], 0.10) << k;
    EXPECT_NEAR(sets.w[k][1], 25.0 / 41.0, 1e-12) << k;
    EXPECT_EQ(sets.w[k][2], 0.0) << k;
    EXPECT_NEAR(sets.w[k][3], 16.0 / 41.0, 1e-12) << k;
  }
  expect_feasible_and_optimal(c, sets);
  expect_matches_brute_force(c, sets);
}

// Two investments share the highest mean of 12%, at 20% and 30% risk; a
// third, independent one returns 8% at 10%. The top set is the least-variance
// mix of the two: with correlation 0.3 it holds
// (0.09 - 0.018) / (0.04 + 0.09 - 0.036) = 36/47 of the first; with
// correlation 0.9 no mix beats the first alone.
struct SharedTop {
  double correlation;
  double first_weight;
};

class OptimiserLongOnlySharedTop : public ::testing::TestWithParam<SharedTop> {};

TEST_P(OptimiserLongOnlySharedTop, TopSetIsTheLeastVarianceMixOfTheSharers) {
  const double rho = GetParam().correlation;
  const FrontierCase c = from_deviations({0.12, 0.12, 0.08}, {0.20, 0.30, 0.10}, {{1, rho, 0}, {rho, 1, 0}, {0, 0, 1}});
  const FrontierSets sets = sets_of(c);
  ASSERT_TRUE(sets.formed);
  EXPECT_EQ(sets.ret[10], 0.12);
  EXPECT_NEAR(sets.w[10][1], GetParam().first_weight, 1e-12);
  EXPECT_NEAR(sets.w[10][2], 1.0 - GetParam().first_weight, 1e-12);
  EXPECT_EQ(sets.w[10][3], 0.0);
  expect_feasible_and_optimal(c, sets);
  expect_matches_brute_force(c, sets);
}

INSTANTIATE_TEST_SUITE_P(Correlations, OptimiserLongOnlySharedTop,
                         ::testing::Values(SharedTop{0.3, 36.0 / 47.0}, SharedTop{0.9, 1.0}));

TEST(OptimiserLongOnly, TwoInvestmentsOfTheSameMeanGiveTheirLeastVarianceMixEverywhere) {
  FrontierCase c = two_investments();
  c.mean[1] = c.mean[2] = 0.11;
  const FrontierSets sets = sets_of(c);
  ASSERT_TRUE(sets.formed);
  for (int k = 1; k <= kFrontierSets; ++k) {
    EXPECT_EQ(sets.ret[k], 0.11);
    EXPECT_NEAR(sets.w[k][1], 0.82, 1e-12) << k;
  }
}

// Two investments alike in every figure but not in their returns (they are
// independent) start to pay their way at one and the same multiplier,
// (0.09 - 0) / (0.12 - 0.08) = 2.25, and must both be taken there.
TEST(OptimiserLongOnly, TwoWeightsChangingAtOnePointAreBothTaken) {
  const FrontierCase c = from_deviations({0.12, 0.08, 0.08, 0.05}, {0.30, 0.20, 0.20, 0.15},
                                         {{1, 0, 0, 0.2}, {0, 1, 0, 0.1}, {0, 0, 1, 0.1}, {0.2, 0.1, 0.1, 1}});
  const Frontier f = frontier_of(c);
  ASSERT_TRUE(f.formed());
  ASSERT_GE(f.corners, 2);
  EXPECT_NEAR(f.corner[0].return_multiplier, 2.25, 1e-12);
  EXPECT_GT(f.corner[1].w[2], 0.0);
  EXPECT_NEAR(f.corner[1].w[2], f.corner[1].w[3], 1e-12);
  const FrontierSets sets = frontier_sets(f);
  for (int k = 1; k <= kFrontierSets; ++k) EXPECT_NEAR(sets.w[k][2], sets.w[k][3], 1e-12) << k;
  expect_feasible_and_optimal(c, sets);
  expect_matches_brute_force(c, sets);
}

TEST(OptimiserLongOnly, OneInvestmentTakesTheWhole) {
  const FrontierCase c = make_case({0.07}, {{0.04}});
  const Frontier f = frontier_of(c);
  ASSERT_TRUE(f.formed());
  EXPECT_EQ(f.corners, 1);
  EXPECT_EQ(f.corner[0].return_multiplier, 0.0);
  const FrontierSets sets = frontier_sets(f);
  ASSERT_TRUE(sets.formed);
  for (int k = 1; k <= kFrontierSets; ++k) {
    EXPECT_EQ(sets.ret[k], 0.07);
    EXPECT_EQ(sets.w[k][1], 1.0);
  }
}

// ----------------------------------------------------------- the sample data

// Ten annual returns of each named series in the shipped return data, as
// fractions; their means and sample covariances (divisor 9).
FrontierCase sample_data_case(const std::vector<std::string>& names) {
  std::ifstream in(testing::source_dir() / "data" / "DATAZ", std::ios::binary);
  std::map<std::string, std::vector<double>> series;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', from)) {
      fields.push_back(line.substr(from, bar - from));
      from = bar + 1;
    }
    if (fields.size() < 11) continue;
    std::vector<double>& s = series[fields[0]];
    for (int t = 1; t <= 10; ++t) s.push_back(std::atof(fields[t].c_str()) / 100.0);
  }
  FrontierCase c;
  c.n = static_cast<int>(names.size());
  std::vector<std::vector<double>> x;
  for (const auto& name : names) {
    EXPECT_EQ(series.count(name), 1u) << name;
    x.push_back(series[name]);
  }
  for (int i = 1; i <= c.n; ++i) {
    for (double v : x[i - 1]) c.mean[i] += v / 10.0;
  }
  for (int i = 1; i <= c.n; ++i)
    for (int j = 1; j <= c.n; ++j) {
      double s = 0;
      for (int t = 0; t < 10; ++t) s += (x[i - 1][t] - c.mean[i]) * (x[j - 1][t] - c.mean[j]);
      c.cov[i][j] = s / 9.0;
    }
  return c;
}

class OptimiserLongOnlySample : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(OptimiserLongOnlySample, SetsAreFeasibleOptimalAndAgreeWithTheBruteForce) {
  const FrontierCase c = sample_data_case(GetParam());
  const FrontierSets sets = sets_of(c);
  ASSERT_TRUE(sets.formed);
  double top = c.mean[1];
  for (int i = 2; i <= c.n; ++i) top = std::max(top, c.mean[i]);
  EXPECT_EQ(sets.ret[10], top);
  expect_feasible_and_optimal(c, sets);
  expect_matches_brute_force(c, sets);
}

TEST_P(OptimiserLongOnlySample, PlanScaleGivesTheSameWeights) {
  // The plan holds returns / 100 and covariances / 10000.
  const FrontierCase c = sample_data_case(GetParam());
  FrontierCase scaled = c;
  for (int i = 1; i <= c.n; ++i) {
    scaled.mean[i] /= 100.0;
    for (int j = 1; j <= c.n; ++j) scaled.cov[i][j] /= 10000.0;
  }
  const FrontierSets sets = sets_of(c);
  const FrontierSets scaled_sets = sets_of(scaled);
  ASSERT_TRUE(sets.formed);
  ASSERT_TRUE(scaled_sets.formed);
  for (int k = 1; k <= kFrontierSets; ++k) {
    EXPECT_NEAR(scaled_sets.ret[k] * 100.0, sets.ret[k], 1e-12) << k;
    for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(scaled_sets.w[k][i], sets.w[k][i], 1e-10) << k << " " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Series, OptimiserLongOnlySample,
                         ::testing::Values(std::vector<std::string>{"S&P  ", "GOVT ", "SMALL"},
                                           std::vector<std::string>{"GOVT ", "CORP ", "SMALL"},
                                           std::vector<std::string>{"S&P  ", "GOVT ", "CORP ", "SMALL", "CPI  "}));

// ------------------------------------------------------------ random tables

// Uniform in [lo, hi) from the generator's raw output, so the cases are the
// same with every standard library.
double uniform(std::mt19937& gen, double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(gen()) + 0.5) / 4294967296.0;
}

// V = A'A + eps I with A of n + 2 rows, entries in [-0.3, 0.3); means in
// 2%..20%, or drawn from three values when `ties` so that several
// investments often share one, the highest included.
FrontierCase random_case(std::mt19937& gen, int n, bool ties) {
  FrontierCase c;
  c.n = n;
  std::vector<std::vector<double>> a(n + 2, std::vector<double>(n + 1));
  for (auto& row : a)
    for (int j = 1; j <= n; ++j) row[j] = uniform(gen, -0.3, 0.3);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      for (const auto& row : a) c.cov[i][j] += row[i] * row[j];
    c.cov[i][i] += 0.002;
    c.mean[i] = ties ? 0.04 * (1 + static_cast<int>(uniform(gen, 0, 3))) : uniform(gen, 0.02, 0.20);
  }
  return c;
}

TEST(OptimiserLongOnly, FiftyRandomCasesAgreeWithTheBruteForce) {
  std::mt19937 gen(20240611);
  for (int t = 0; t < 50; ++t) {
    const int n = 2 + t % 5;
    const FrontierCase c = random_case(gen, n, false);
    SCOPED_TRACE("case " + std::to_string(t) + ", n = " + std::to_string(n));
    const FrontierSets sets = sets_of(c);
    expect_feasible_and_optimal(c, sets);
    expect_matches_brute_force(c, sets);
  }
}

TEST(OptimiserLongOnly, RandomCasesWithSharedMeansAgreeWithTheBruteForce) {
  std::mt19937 gen(77);
  for (int t = 0; t < 30; ++t) {
    const int n = 2 + t % 5;
    const FrontierCase c = random_case(gen, n, true);
    SCOPED_TRACE("case " + std::to_string(t) + ", n = " + std::to_string(n));
    const FrontierSets sets = sets_of(c);
    expect_feasible_and_optimal(c, sets);
    expect_matches_brute_force(c, sets);
  }
}

// Covariances of one to three factors whose loadings are 0, 0.1 or 0.2, and
// means of 2% to 8% in steps of 2%: many investments alike in some figures,
// so several weights often change at one point of the walk.
FrontierCase structured_case(std::mt19937& gen, int n) {
  FrontierCase c;
  c.n = n;
  const int factors = 1 + static_cast<int>(gen() % 3);
  double loading[3][kMaxFrontierAssets + 1] = {};
  for (int f = 0; f < factors; ++f)
    for (int i = 1; i <= n; ++i) loading[f][i] = 0.1 * static_cast<int>(gen() % 3);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      for (int f = 0; f < factors; ++f) c.cov[i][j] += loading[f][i] * loading[f][j];
    c.cov[i][i] += 0.01 * (1 + static_cast<int>(gen() % 2));
    c.mean[i] = 0.02 * (1 + static_cast<int>(gen() % 4));
  }
  return c;
}

TEST(OptimiserLongOnly, StructuredCasesWithSimultaneousChangesAgreeWithTheBruteForce) {
  std::mt19937 gen(1);
  for (int t = 0; t < 60; ++t) {
    const int n = 2 + t % 5;
    const FrontierCase c = structured_case(gen, n);
    SCOPED_TRACE("case " + std::to_string(t) + ", n = " + std::to_string(n));
    const FrontierSets sets = sets_of(c);
    expect_feasible_and_optimal(c, sets);
    expect_matches_brute_force(c, sets);
  }
}

TEST(OptimiserLongOnly, RandomCasesOfSevenToTenInvestmentsAreOptimal) {
  std::mt19937 gen(4242);
  for (int t = 0; t < 40; ++t) {
    const int n = 7 + t % 4;
    const FrontierCase c = random_case(gen, n, false);
    SCOPED_TRACE("case " + std::to_string(t) + ", n = " + std::to_string(n));
    expect_feasible_and_optimal(c, sets_of(c));
  }
}

// Corners: optimal; one weight onto or off zero from each to the next; the
// returns and the return multipliers fall along the way; and any return
// between two corners gives the brute force's weights.
TEST(OptimiserLongOnly, CornersChangeOneWeightAtATimeAndInterpolateExactly) {
  std::mt19937 gen(9);
  int walked = 0;
  for (int t = 0; t < 30; ++t) {
    const FrontierCase c = random_case(gen, 3 + t % 4, false);
    SCOPED_TRACE("case " + std::to_string(t));
    const Frontier f = frontier_of(c);
    ASSERT_TRUE(f.formed());
    ASSERT_GE(f.corners, 2);
    EXPECT_EQ(f.corner[f.corners - 1].return_multiplier, 0.0);
    walked += f.corners;
    for (int k = 0; k < f.corners; ++k) {
      EXPECT_EQ(kkt_violation(c, f.corner[k].w, 1e-8), "") << "corner " << k;
      EXPECT_NEAR(f.corner[k].variance, portfolio_variance(c, f.corner[k].w), 1e-14);
    }
    for (int k = 0; k + 1 < f.corners; ++k) {
      const FrontierCorner& hi = f.corner[k];
      const FrontierCorner& lo = f.corner[k + 1];
      EXPECT_GT(hi.ret, lo.ret) << k;
      EXPECT_GT(hi.return_multiplier, lo.return_multiplier) << k;
      // Between the two the investments held are the union of theirs; each
      // corner lacks at most the one weight that changes there.
      int held_hi = 0, held_lo = 0, held_between = 0;
      for (int i = 1; i <= c.n; ++i) {
        held_hi += hi.w[i] > 0;
        held_lo += lo.w[i] > 0;
        held_between += hi.w[i] > 0 || lo.w[i] > 0;
      }
      EXPECT_LE(held_between - held_hi, 1) << "corners " << k << " and " << k + 1;
      EXPECT_LE(held_between - held_lo, 1) << "corners " << k << " and " << k + 1;
      for (double share : {0.3, 0.75}) {
        const double r = lo.ret + share * (hi.ret - lo.ret);
        AssetVector w{};
        ASSERT_TRUE(weights_at_return(f, r, w));
        const auto best = brute_force_optimum(c, r);
        ASSERT_TRUE(best.feasible);
        for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(w[i], best.w[i], 1e-6) << "r " << r << " investment " << i;
      }
    }
  }
  EXPECT_GT(walked, 2 * 30) << "the cases should have corners between the ends";
}

TEST(OptimiserLongOnly, ReturnsOutsideTheFrontierHaveNoWeights) {
  const Frontier f = frontier_of(two_investments());
  AssetVector w{};
  w[1] = 7.0;
  EXPECT_FALSE(weights_at_return(f, 0.1035, w));
  EXPECT_FALSE(weights_at_return(f, 0.1201, w));
  EXPECT_FALSE(weights_at_return(f, std::nan(""), w));
  EXPECT_EQ(w[1], 7.0);
  EXPECT_TRUE(weights_at_return(f, 0.12, w));
  EXPECT_EQ(w[2], 1.0);
}

// ---------------------------------------------------------------- failures

struct BadInput {
  const char* what;
  FrontierCase c;
  FrontierOutcome outcome;
};

std::vector<BadInput> bad_inputs() {
  std::vector<BadInput> cases;
  FrontierCase none;
  cases.push_back({"no investments", none, FrontierOutcome::bad_count});
  FrontierCase eleven;
  eleven.n = 11;
  cases.push_back({"eleven investments", eleven, FrontierOutcome::bad_count});
  FrontierCase nan_mean = two_investments();
  nan_mean.mean[2] = std::nan("");
  cases.push_back({"a mean that is not a number", nan_mean, FrontierOutcome::not_finite});
  FrontierCase infinite = two_investments();
  infinite.cov[1][2] = std::numeric_limits<double>::infinity();
  cases.push_back({"an infinite covariance", infinite, FrontierOutcome::not_finite});
  cases.push_back({"an indefinite matrix", make_case({0.1, 0.2}, {{1, 2}, {2, 1}}),
                   FrontierOutcome::not_positive_definite});
  cases.push_back({"the same investment twice", make_case({0.1, 0.2, 0.3}, {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}),
                   FrontierOutcome::not_positive_definite});
  cases.push_back({"an investment without risk", make_case({0.1, 0.2}, {{0, 0}, {0, 1}}),
                   FrontierOutcome::not_positive_definite});
  cases.push_back({"a negative variance", make_case({0.1}, {{-1}}), FrontierOutcome::not_positive_definite});
  return cases;
}

TEST(OptimiserLongOnly, InputsWithoutAFrontierGiveAFailureValue) {
  for (const BadInput& bad : bad_inputs()) {
    const Frontier f = frontier_of(bad.c);
    EXPECT_EQ(f.outcome, bad.outcome) << bad.what;
    EXPECT_FALSE(f.formed()) << bad.what;
    EXPECT_FALSE(sets_of(bad.c).formed) << bad.what;
  }
}

// Figures of any sign and of sizes across the double range, symmetric or
// not: the walk either fails with a reason or gives long-only portfolios
// whose weights add up to one.
TEST(OptimiserLongOnly, ArbitraryFiguresFailOrGiveLongOnlyPortfolios) {
  std::mt19937 gen(31337);
  auto any_size = [&gen] {
    const double sign = gen() % 2 ? 1.0 : -1.0;
    return sign * std::pow(10.0, uniform(gen, -300, 300));
  };
  int formed = 0;
  for (int t = 0; t < 2000; ++t) {
    const int n = 1 + static_cast<int>(gen() % kMaxFrontierAssets);
    FrontierCase c = t % 2 ? random_case(gen, n, t % 4 == 1) : FrontierCase{};
    c.n = n;
    for (int i = 1; i <= n; ++i) {
      if (gen() % 3 == 0) c.mean[i] = any_size();
      for (int j = 1; j <= n; ++j)
        if (gen() % 4 == 0) c.cov[i][j] = any_size();
    }
    SCOPED_TRACE("case " + std::to_string(t));
    const FrontierSets sets = sets_of(c);
    if (!sets.formed) continue;
    ++formed;
    for (int k = 1; k <= kFrontierSets; ++k) {
      double sum = 0;
      for (int i = 1; i <= n; ++i) {
        ASSERT_GE(sets.w[k][i], 0.0);
        sum += sets.w[k][i];
      }
      ASSERT_NEAR(sum, 1.0, 1e-9);
      ASSERT_TRUE(std::isfinite(sets.ret[k]));
    }
  }
  EXPECT_GT(formed, 100);
}

TEST(OptimiserLongOnly, TenInvestmentsFromTenPeriodsAreSingular) {
  // Ten sample covariances from ten periods have rank nine at most.
  std::mt19937 gen(5);
  std::vector<std::vector<double>> x(10, std::vector<double>(10));
  for (auto& s : x)
    for (double& v : s) v = uniform(gen, -0.2, 0.3);
  FrontierCase c;
  c.n = 10;
  for (int i = 1; i <= 10; ++i)
    for (double v : x[i - 1]) c.mean[i] += v / 10.0;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) {
      for (int t = 0; t < 10; ++t) c.cov[i][j] += (x[i - 1][t] - c.mean[i]) * (x[j - 1][t] - c.mean[j]) / 9.0;
    }
  EXPECT_EQ(frontier_of(c).outcome, FrontierOutcome::not_positive_definite);
}

}  // namespace
}  // namespace qv::optimiser

namespace qv::optimiser {
namespace {

// Investment 4 alone has the highest mean; investment 3 joins it at once and
// investment 2 at the next corner, where its weight is exactly zero. A weight
// changed at a multiplier is not changed back at that multiplier: the walk
// would otherwise let investment 2 leave again on the rounding of its own
// stretch and join once more, leaving a hair of weight at the corner.
TEST(OptimiserLongOnly, AWeightJustChangedIsNotChangedBackAtTheSameCorner) {
  const FrontierCase c = make_case({1, 0, 1, 2}, {{13, -4, 10, 0}, {-4, 7, -5, 0}, {10, -5, 10, 0}, {0, 0, 0, 1}});
  const Frontier f = frontier_of(c);
  ASSERT_TRUE(f.formed());
  ASSERT_EQ(f.corners, 3);
  // The corner where investment 2 joins, at gamma = 15/26.
  EXPECT_NEAR(f.corner[1].return_multiplier, 15.0 / 26.0, 1e-15);
  EXPECT_EQ(f.corner[1].w[2], 0.0);
  EXPECT_NEAR(f.corner[1].w[3], 1.0 / 26.0, 1e-15);
  EXPECT_NEAR(f.corner[1].w[4], 25.0 / 26.0, 1e-15);
  EXPECT_NEAR(f.corner[2].w[2], 5.0 / 24.0, 1e-15);
}

}  // namespace
}  // namespace qv::optimiser
