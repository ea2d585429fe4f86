// The critical-line walk: the exact efficient frontier (model/frontier.h)
// within limits on each weight, l_i <= w_i <= u_i, and on the sums of up to
// four groups of weights, L_g <= sum of w_i over group g <= U_g. The
// long-only frontier is the one within 0 <= w_i <= 1: no short position.
//
// The walk starts at the corner of the highest return and walks down in the
// return multiplier, one corner at a time, to the minimum-variance
// portfolio. On each stretch between two corners the same investments are
// free (strictly within their limits) and the others stand at a limit, and
// the same groups are held at a limit of their sum while the others are
// within theirs; the free weights then solve the optimality conditions as a
// linear function of the multiplier, and the stretch ends where a free
// weight reaches a limit, a group's sum reaches one of its limits, or a
// weight or a group at a limit starts to pay its way off it. A weight whose
// two limits are equal is fixed and never moves.
//
// Pure numerics on fixed-size storage, standard library only: nothing is
// drawn, nothing is allocated, and every way the input can defeat the walk
// ends in a failure value, never in a crash or an endless loop.
#pragma once

#include <array>

#include "model/asset_vectors.h"
#include "model/frontier.h"
#include "model/limits.h"

namespace qv::optimiser {

inline constexpr int kMaxWeightGroups = kMaxGroups;

// Groups of investments whose weights are limited together: investment i
// belongs to group of[i] (1..count), or to none (0); each group's weights
// add up to at least lower[g] and at most upper[g], as fractions.
struct WeightGroups {
  int count = 0;
  std::array<int, kMaxFrontierAssets + 1> of{};
  std::array<double, kMaxWeightGroups + 1> lower{};
  std::array<double, kMaxWeightGroups + 1> upper{};
};

// The least and the most weight of each investment 1..n, as fractions, and
// the groups (none unless given).
struct WeightLimits {
  AssetVector lower{};
  AssetVector upper{};
  WeightGroups groups{};
};

// Whether some portfolio meets `limits`: every limit finite, no minimum above
// its maximum, and the weights able to add up to one within their own limits
// and their groups'. The walk's first phase; limits it refuses give
// infeasible_limits.
bool limits_feasible(int n, const WeightLimits& limits);

// The frontier for investments 1..n with covariance matrix cov (symmetric;
// its two triangles are averaged) and mean returns mean, within `limits`.
// Any consistent units: the result does not depend on the scale of either.
// Limits that no portfolio meets give infeasible_limits. Without groups the
// figures are those of the walk within limits on each weight alone, bit for
// bit.
Frontier frontier_within_limits(int n, const AssetMatrix& cov, const AssetVector& mean, const WeightLimits& limits);

// Whether `limits` leave a single mix of investments 1..n: the minimums or
// the maximums add up to one, or no two weights can move, once the group
// rows that other limits imply are folded away. The frontier is then that
// mix, whatever the covariance matrix (a singular one included).
bool limits_leave_one_mix(int n, const WeightLimits& limits);

// The frontier within limits 0 and 1 on every weight.
Frontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean);

}  // namespace qv::optimiser
