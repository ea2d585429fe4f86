// The long-only efficient frontier: for each required mean return r, the
// portfolio of least variance w'Vw whose weights add up to one, whose mean
// return mu'w is r and which holds no short position (every weight >= 0).
//
// The frontier is piecewise linear in r. Its corners, where one weight enters
// or leaves zero, are found by the critical line method: start at the corner
// of the highest mean and walk down in r, one corner at a time, to the
// minimum-variance portfolio. Any portfolio between two corners is the exact
// interpolation of its neighbours.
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
};

struct CornerPortfolio {
  double ret = 0;       // mu'w
  double variance = 0;  // w'Vw
  // The multiplier gamma of the return constraint: for every held investment
  // (Vw)_i = lambda + gamma mu_i, and (Vw)_i >= lambda + gamma mu_i for the
  // others. It falls along the corners to 0 at the minimum-variance
  // portfolio; the highest-mean corner is optimal for every gamma from its
  // own upwards.
  double return_multiplier = 0;
  AssetVector w{};  // weights of investments 1..n
};

struct LongOnlyFrontier {
  FrontierOutcome outcome = FrontierOutcome::bad_count;
  int n = 0;
  // corner[0] is the highest-mean corner (where several investments share
  // the highest mean, the least-variance mix of them), corner[corners - 1] the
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

}  // namespace qv::optimiser
