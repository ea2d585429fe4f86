// The critical-line walk: the exact efficient frontier (model/frontier.h)
// within limits on each weight, l_i <= w_i <= u_i. The long-only frontier is
// the one within 0 <= w_i <= 1: no short position.
//
// The walk starts at the corner of the highest return and walks down in the
// return multiplier, one corner at a time, to the minimum-variance
// portfolio. On each stretch between two corners the same investments are
// free (strictly within their limits) and the others stand at a limit; the
// free weights then solve the optimality conditions as a linear function of
// the multiplier, and the stretch ends where a free weight reaches a limit or
// a weight at a limit starts to pay its way off it. A weight whose two limits
// are equal is fixed and never moves.
//
// Pure numerics on fixed-size storage, standard library only: nothing is
// drawn, nothing is allocated, and every way the input can defeat the walk
// ends in a failure value, never in a crash or an endless loop.
#pragma once

#include "model/asset_vectors.h"
#include "model/frontier.h"

namespace qv::optimiser {

// The least and the most weight of each investment 1..n, as fractions.
struct WeightLimits {
  AssetVector lower{};
  AssetVector upper{};
};

// The frontier for investments 1..n with covariance matrix cov (symmetric;
// its two triangles are averaged) and mean returns mean, within `limits`.
// Any consistent units: the result does not depend on the scale of either.
// Limits that no portfolio meets give infeasible_limits.
Frontier frontier_within_limits(int n, const AssetMatrix& cov, const AssetVector& mean, const WeightLimits& limits);

// Whether `limits` leave a single mix of investments 1..n: the minimums or
// the maximums add up to one, or no two weights can move. The frontier is
// then that mix, whatever the covariance matrix (a singular one included).
bool limits_leave_one_mix(int n, const WeightLimits& limits);

// The same within limits 0 and 1 on every weight.
Frontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean);

}  // namespace qv::optimiser
