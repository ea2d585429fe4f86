// The efficient frontier within limits on each weight: for each required mean
// return r, the portfolio of least variance w'Vw whose weights add up to one,
// whose mean return mu'w is r and whose weights lie within their limits,
// l_i <= w_i <= u_i. The long-only frontier is the one within 0 <= w_i <= 1:
// no short position.
//
// The frontier is piecewise linear in r. Its corners, where one weight reaches
// or leaves a limit, are found by the critical line method: start at the
// corner of the highest return and walk down in r, one corner at a time, to
// the minimum-variance portfolio. Any portfolio between two corners is the
// exact interpolation of its neighbours. A weight whose two limits are equal
// is fixed and never moves.
//
// Pure numerics on fixed-size storage, standard library only: nothing is
// drawn, nothing is allocated, and every way the input can defeat the walk
// ends in a failure value, never in a crash or an endless loop.
#pragma once

#include <array>

namespace qv::optimiser {

inline constexpr int kMaxFrontierAssets = 10;
// Each step of the walk moves one weight onto or off zero. A walk over n
// investments that needs more than 4n + 4 steps has lost its way (a
// degenerate or broken input) and is given up.
inline constexpr int kMaxFrontierSteps = 4 * kMaxFrontierAssets + 4;
// The highest-mean corner, one corner per step, the minimum-variance portfolio.
inline constexpr int kMaxFrontierCorners = kMaxFrontierSteps + 2;
inline constexpr int kFrontierSets = 10;

// Per-investment figures numbered from 1 to n like the plan's arrays;
// element 0 (row and column 0 of a matrix) is not used.
using AssetVector = std::array<double, kMaxFrontierAssets + 1>;
using AssetMatrix = std::array<AssetVector, kMaxFrontierAssets + 1>;

enum class FrontierOutcome {
  ok,
  bad_count,              // n outside 1..kMaxFrontierAssets
  not_finite,             // a mean or a covariance is NaN or infinite, or the figures overflow
  not_positive_definite,  // the covariance matrix is singular or indefinite
  no_convergence,         // the walk did not reach the minimum-variance portfolio in its step bound
  infeasible_limits,      // a limit not finite, a minimum above its maximum, minimums above one or maximums below
};

// Highest and lowest return of a frontier no further apart than this (as a
// fraction) are one mix.
inline constexpr double kSingleMixReturn = 1e-9;

struct CornerPortfolio {
  double ret = 0;       // mu'w
  double variance = 0;  // w'Vw
  // The multiplier gamma of the return constraint: for every held investment
  // (one strictly within its limits) (Vw)_i = lambda + gamma mu_i, and
  // (Vw)_i >= lambda + gamma mu_i for those at their least weight, <= for
  // those at their most. It falls along the corners to 0 at the minimum-variance
  // portfolio; the highest-mean corner is optimal for every gamma from its
  // own upwards.
  double return_multiplier = 0;
  AssetVector w{};  // weights of investments 1..n
};

struct LongOnlyFrontier {
  FrontierOutcome outcome = FrontierOutcome::bad_count;
  int n = 0;
  // corner[0] is the highest-return corner (every weight at its least, then
  // the highest means filled to their most in turn, investments sharing a
  // mean in their least-variance mix; without limits, the highest mean or the
  // least-variance mix of those sharing it), corner[corners - 1] the
  // minimum-variance portfolio, and the returns fall from each corner to the
  // next. A single corner when the highest-mean corner is itself the
  // minimum-variance portfolio.
  int corners = 0;
  std::array<CornerPortfolio, kMaxFrontierCorners> corner{};

  bool formed() const { return outcome == FrontierOutcome::ok; }
};

// The corners of the frontier for investments 1..n with covariance matrix cov
// (symmetric; its two triangles are averaged) and mean returns mean. Any
// consistent units: the result does not depend on the scale of either.
LongOnlyFrontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean);

// The corners of the frontier within lower[i] <= w_i <= upper[i] (weights as
// fractions; element 0 not used). Limits that no portfolio meets give
// infeasible_limits. With every limit 0 and 1 the result is long_only_frontier's.
LongOnlyFrontier bounded_frontier(int n, const AssetMatrix& cov, const AssetVector& mean, const AssetVector& lower,
                                  const AssetVector& upper);

// The frontier's weights at the required return r, interpolated between the
// neighbouring corners. False, and w untouched, when the frontier is not
// formed or r lies outside [minimum-variance return, highest mean].
bool long_only_weights_at(const LongOnlyFrontier& frontier, double r, AssetVector& w);

struct LongOnlySets {
  bool formed = false;
  // Sets 1..10 (element 0 not used): set 1 is the minimum-variance
  // portfolio, set 10 the highest-mean corner, and the returns between are
  // evenly spaced, both ends included.
  std::array<double, kFrontierSets + 1> ret{};
  std::array<AssetVector, kFrontierSets + 1> w{};  // w[k][i]: set k, investment i
};

// The ten efficient sets of a frontier.
LongOnlySets long_only_sets(const LongOnlyFrontier& frontier);
// The same, straight from the figures.
LongOnlySets long_only_sets(int n, const AssetMatrix& cov, const AssetVector& mean);

struct BoundedSets {
  FrontierOutcome outcome = FrontierOutcome::bad_count;
  // The limits leave a single mix: the highest return within them is no more
  // than kSingleMixReturn above the minimum-variance portfolio's, and all ten
  // sets are that portfolio.
  bool single_mix = false;
  LongOnlySets sets;  // formed when outcome is ok
};

// The ten efficient sets of a frontier within limits: set 1 the minimum-variance
// portfolio, set 10 the highest-return corner, evenly spaced returns between,
// or ten times the one mix.
BoundedSets bounded_sets(const LongOnlyFrontier& frontier);
BoundedSets bounded_sets(int n, const AssetMatrix& cov, const AssetVector& mean, const AssetVector& lower,
                         const AssetVector& upper);

}  // namespace qv::optimiser
