// The critical-line walk's problem and position, shared by the walk itself
// (critical_line.cpp) and its start within limits on groups
// (critical_line_groups.cpp). Internal to the optimiser.
#pragma once

#include <array>
#include <limits>

#include "model/asset_vectors.h"
#include "model/frontier.h"
#include "optimiser/critical_line.h"

namespace qv::optimiser::walk_state {

inline constexpr int kN = kMaxFrontierAssets;
inline constexpr int kG = kMaxWeightGroups;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// How far a sum of limits may stray from one by rounding and still count as
// one: minimums of 30%, 30% and 40% add up to a hair over one in binary.
inline constexpr double kBudgetSlack = 1e-12;

// Where a group's sum stands: within its limits, or held at its least or its
// most. A group whose two limits are equal is always held at its least.
enum class GroupStand : unsigned char { within, at_lower, at_upper };

// The problem as the walk sees it. The means are kept less the mean that the
// highest-return corner prices the budget at (the highest mean when there
// are no limits), so that the investments it holds partly have a mean of
// exactly zero and a stretch that holds only them has weights that exactly
// do not move.
struct Problem {
  int n = 0;
  AssetMatrix v{};
  AssetVector mu{};
  double top = 0;                       // the mean that mu is measured from
  std::array<bool, kN + 1> eligible{};  // investments the walk may move (not fixed by their limits)
  AssetVector lower{};                  // the least weight of each investment
  AssetVector upper{};                  // the most, infinite where the other limits already keep it below
  double multiplier_scale = 1;          // a typical return multiplier, for the slack of kSimultaneous
  // Groups 1..groups whose sums are limited: the group of each investment (0
  // for none) and the least and most sum of each, infinite where none binds.
  int groups = 0;
  std::array<int, kN + 1> group_of{};
  std::array<double, kG + 1> group_lower{};
  std::array<double, kG + 1> group_upper{};

  bool fixed_sum(int g) const { return group_lower[g] == group_upper[g]; }
  double limit(int g, GroupStand at) const { return at == GroupStand::at_upper ? group_upper[g] : group_lower[g]; }
};

// The investments free to move (strictly within their limits) on one stretch
// of the frontier, and where each of the others stands: at its least weight
// or at its most; and where each group's sum stands.
struct FreeSet {
  int size = 0;
  std::array<int, kN> index{};
  std::array<bool, kN + 1> is_free{};
  AssetVector bound{};                  // the weight of each investment not free
  std::array<bool, kN + 1> at_upper{};  // whether that weight is its most
  std::array<GroupStand, kG + 1> group{};

  void add(int i) {
    index[size++] = i;
    is_free[i] = true;
  }
  void remove(int i) {
    int k = 0;
    while (k < size && index[k] != i) ++k;
    if (k == size) return;
    for (; k + 1 < size; ++k) index[k] = index[k + 1];
    --size;
    is_free[i] = false;
  }
  // Whether an investment not free sits at a weight other than zero; without
  // limits none does, and the arithmetic then stays that of zero weights.
  bool any_bound_weight(int n) const {
    for (int j = 1; j <= n; ++j)
      if (!is_free[j] && bound[j] != 0.0) return true;
    return false;
  }
};

// Walks the frontier of the eligible investments from `free_set`, a position
// optimal for every large enough multiplier (gamma infinite), down to
// gamma = 0, the minimum-variance portfolio; `free_set` ends as the position
// there. Records the corners in `out` when given.
FrontierOutcome walk_from(const Problem& p, FreeSet& free_set, Frontier* out);

}  // namespace qv::optimiser::walk_state
