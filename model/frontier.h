// An exact efficient frontier as its corners: for each required mean return
// r, the portfolio of least variance w'Vw whose weights add up to one, whose
// mean return mu'w is r and whose weights lie within their limits. It is
// piecewise linear in r, so its corners (where a weight reaches or leaves one
// of its limits) give every portfolio on it: any portfolio between two
// corners is the exact interpolation of its neighbours.
//
// The critical-line walk (optimiser/critical_line.h) makes it; the plan keeps
// the frontiers it solved beside its sets.
#pragma once

#include <array>

#include "model/asset_vectors.h"

namespace qv {

enum class FrontierOutcome {
  ok,
  bad_count,              // n outside 1..kMaxFrontierAssets
  not_finite,             // a mean or a covariance is NaN or infinite, or the figures overflow
  not_positive_definite,  // the covariance matrix is singular or indefinite
  no_convergence,         // the walk did not reach the minimum-variance portfolio in its step bound
  infeasible_limits,      // a limit not finite, a minimum above its maximum, minimums above one or maximums below
};

// Each step of the walk moves one weight onto or off one of its limits (or,
// where every weight stands at a limit, frees two at once). A walk over n
// investments that needs more than 4n + 4 steps has lost its way (a
// degenerate or broken input) and is given up.
inline constexpr int kMaxFrontierSteps = 4 * kMaxFrontierAssets + 4;
// The highest-return corner, one corner per step, the minimum-variance portfolio.
inline constexpr int kMaxFrontierCorners = kMaxFrontierSteps + 2;

struct FrontierCorner {
  double ret = 0;       // mu'w
  double variance = 0;  // w'Vw
  // The multiplier gamma of the return constraint: for every free investment
  // (one strictly within its limits) (Vw)_i = lambda + gamma mu_i, and
  // (Vw)_i >= lambda + gamma mu_i for those at their least weight, <= for
  // those at their most. It falls along the corners to 0 at the
  // minimum-variance portfolio; the highest-return corner is optimal for every
  // gamma from its own upwards.
  double return_multiplier = 0;
  AssetVector w{};  // weights of investments 1..n
};

struct Frontier {
  FrontierOutcome outcome = FrontierOutcome::bad_count;
  int n = 0;
  // corner[0] is the highest-return corner (every weight at its least, then
  // the highest means filled to their most in turn, investments sharing a
  // mean in their least-variance mix; without limits, the highest mean or the
  // least-variance mix of those sharing it), corner[corners - 1] the
  // minimum-variance portfolio, and the returns fall from each corner to the
  // next. A single corner when the highest-return corner is itself the
  // minimum-variance portfolio.
  int corners = 0;
  std::array<FrontierCorner, kMaxFrontierCorners> corner{};

  bool formed() const { return outcome == FrontierOutcome::ok; }
  const FrontierCorner& highest_return() const { return corner[0]; }
  const FrontierCorner& minimum_variance() const { return corner[static_cast<std::size_t>(corners - 1)]; }
};

}  // namespace qv
