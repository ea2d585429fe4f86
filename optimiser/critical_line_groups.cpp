#include "optimiser/critical_line_groups.h"

#include <algorithm>
#include <cmath>

namespace qv::optimiser::walk_state {

namespace {

struct PartRange {
  double least = 0;
  double most = 0;
  int members = 0;
};

// The least and most sum of each group's members within their own limits.
std::array<PartRange, kG + 1> member_ranges(int n, const WeightLimits& limits) {
  std::array<PartRange, kG + 1> range{};
  for (int i = 1; i <= n; ++i) {
    const int g = limits.groups.of[i];
    if (g == 0) continue;
    range[g].least += limits.lower[i];
    range[g].most += limits.upper[i];
    ++range[g].members;
  }
  return range;
}

void drop_group(int n, WeightLimits& limits, int g) {
  for (int i = 1; i <= n; ++i)
    if (limits.groups.of[i] == g) limits.groups.of[i] = 0;
  limits.groups.lower[g] = -kInfinity;
  limits.groups.upper[g] = kInfinity;
}

// One pass over the groups; whether it changed anything.
bool settle_once(int n, WeightLimits& limits) {
  WeightGroups& groups = limits.groups;
  bool changed = false;
  for (int g = 1; g <= groups.count; ++g) {
    const std::array<PartRange, kG + 1> range = member_ranges(n, limits);
    if (range[g].members == 0) {
      if (std::isfinite(groups.lower[g]) || std::isfinite(groups.upper[g])) changed = true;
      drop_group(n, limits, g);
      continue;
    }
    double& least = groups.lower[g];
    double& most = groups.upper[g];
    if (range[g].members == 1) {
      for (int i = 1; i <= n; ++i)
        if (groups.of[i] == g) {
          limits.lower[i] = std::max(limits.lower[i], least);
          limits.upper[i] = std::min(limits.upper[i], most);
          // Limits that meet only within rounding meet exactly.
          if (limits.lower[i] > limits.upper[i]) limits.lower[i] = limits.upper[i];
        }
      drop_group(n, limits, g);
      changed = true;
      continue;
    }
    const bool at_members_least = most <= range[g].least + kBudgetSlack;
    const bool at_members_most = least >= range[g].most - kBudgetSlack;
    if (at_members_least || at_members_most) {
      for (int i = 1; i <= n; ++i)
        if (groups.of[i] == g) {
          if (at_members_least)
            limits.upper[i] = limits.lower[i];
          else
            limits.lower[i] = limits.upper[i];
        }
      drop_group(n, limits, g);
      changed = true;
      continue;
    }
    // What the other parts leave this group: the budget less their most,
    // and less their least.
    double others_least = 0;
    double others_most = 0;
    for (int i = 1; i <= n; ++i)
      if (groups.of[i] == 0) {
        others_least += limits.lower[i];
        others_most += limits.upper[i];
      }
    for (int h = 1; h <= groups.count; ++h) {
      if (h == g || range[h].members == 0) continue;
      others_least += std::max(groups.lower[h], range[h].least);
      others_most += std::min(groups.upper[h], range[h].most);
    }
    const double implied_least = std::max(range[g].least, 1.0 - others_most);
    const double implied_most = std::min(range[g].most, 1.0 - others_least);
    if (std::isfinite(least) && least <= implied_least + kBudgetSlack) {
      least = -kInfinity;
      changed = true;
    }
    if (std::isfinite(most) && most >= implied_most - kBudgetSlack) {
      most = kInfinity;
      changed = true;
    }
    if (!std::isfinite(least) && !std::isfinite(most)) drop_group(n, limits, g);
  }
  return changed;
}

// The groups that still have members, renumbered from 1 in their order.
void renumber(int n, WeightGroups& groups) {
  std::array<int, kG + 1> to{};
  int count = 0;
  for (int g = 1; g <= groups.count; ++g) {
    bool used = false;
    for (int i = 1; i <= n; ++i) used = used || groups.of[i] == g;
    if (!used) continue;
    to[g] = ++count;
    groups.lower[count] = groups.lower[g];
    groups.upper[count] = groups.upper[g];
  }
  for (int i = 1; i <= n; ++i) groups.of[i] = groups.of[i] == 0 ? 0 : to[groups.of[i]];
  for (int g = count + 1; g <= kG; ++g) groups.lower[g] = groups.upper[g] = 0;
  groups.count = count;
}

// The portfolio of the highest return by `mean` within p's limits: every
// weight at its least, each group filled to its least from its highest
// means, then the highest means filled in turn as far as their own limits,
// their group's most and the budget allow (ties in index order). Where each
// group's sum stands is kept as the filling finds it.
struct Fill {
  AssetVector w{};
  std::array<GroupStand, kG + 1> stand{};
};

Fill highest_fill(const Problem& p, const AssetVector& mean) {
  Fill f;
  std::array<double, kG + 1> sum{};
  double left = 1.0;
  std::array<int, kN> order{};
  int count = 0;
  for (int i = 1; i <= p.n; ++i) {
    f.w[i] = p.lower[i];
    left -= p.lower[i];
    sum[p.group_of[i]] += p.lower[i];
    if (p.eligible[i]) order[count++] = i;
  }
  std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return mean[a] > mean[b]; });
  // Moves `take` into investment i, exactly onto its most when it comes
  // within rounding of it.
  auto put = [&](int i, double take) {
    const int g = p.group_of[i];
    if (p.upper[i] - f.w[i] - take <= kBudgetSlack)
      f.w[i] = p.upper[i];
    else
      f.w[i] += take;
    sum[g] += take;
    left -= take;
  };
  for (int g = 1; g <= p.groups; ++g) {
    if (p.fixed_sum(g)) f.stand[g] = GroupStand::at_lower;
    if (!std::isfinite(p.group_lower[g]) || sum[g] >= p.group_lower[g]) continue;
    double need = p.group_lower[g] - sum[g];
    for (int k = 0; k < count && need > kBudgetSlack; ++k) {
      const int i = order[k];
      if (p.group_of[i] != g) continue;
      const double take = std::min(p.upper[i] - f.w[i], need);
      put(i, take);
      need -= take;
    }
    f.stand[g] = GroupStand::at_lower;
  }
  for (int k = 0; k < count && left > kBudgetSlack; ++k) {
    const int i = order[k];
    const int g = p.group_of[i];
    if (g != 0 && f.stand[g] == GroupStand::at_upper) continue;
    const double group_room = g != 0 ? p.group_upper[g] - sum[g] : kInfinity;
    if (g != 0 && group_room <= kBudgetSlack) {
      if (!p.fixed_sum(g)) f.stand[g] = GroupStand::at_upper;
      continue;
    }
    const double take = std::min({p.upper[i] - f.w[i], group_room, left});
    if (!(take > 0)) continue;
    put(i, take);
    if (g == 0 || p.fixed_sum(g)) continue;
    f.stand[g] = group_room - take <= kBudgetSlack ? GroupStand::at_upper : GroupStand::within;
  }
  return f;
}

// The walk's position at a fill: the weights strictly within their limits
// free, the others where the fill put them.
FreeSet position_of(const Problem& p, const Fill& f) {
  FreeSet h;
  for (int i = 1; i <= p.n; ++i) {
    if (p.eligible[i] && f.w[i] > p.lower[i] && f.w[i] < p.upper[i]) {
      h.add(i);
    } else {
      h.bound[i] = f.w[i];
      h.at_upper[i] = p.eligible[i] && f.w[i] == p.upper[i];
    }
  }
  h.group = f.stand;
  return h;
}

}  // namespace

void settle_groups(int n, WeightLimits& limits) {
  WeightGroups& groups = limits.groups;
  for (int i = n + 1; i <= kN; ++i) groups.of[i] = 0;
  for (int pass = 0; pass < 4 * (kG + 1) && settle_once(n, limits); ++pass) {
  }
  renumber(n, groups);
}

FrontierOutcome start_within_groups(Problem& p, const AssetVector& mean, FreeSet& start) {
  const Fill top = highest_fill(p, mean);
  // The prices of the linear program's solution: each weight that could
  // still move up bounds its price from below by its mean, each that could
  // move down from above; the budget's price lies where every part's range
  // allows (a group within its limits prices its members as the budget does,
  // one at its most no lower, one at its least no higher).
  std::array<double, kG + 1> low{};
  std::array<double, kG + 1> high{};
  low.fill(-kInfinity);
  high.fill(kInfinity);
  for (int i = 1; i <= p.n; ++i) {
    if (!p.eligible[i]) continue;
    const int g = p.group_of[i];
    if (top.w[i] < p.upper[i]) low[g] = std::max(low[g], mean[i]);
    if (top.w[i] > p.lower[i]) high[g] = std::min(high[g], mean[i]);
  }
  double from = low[0];
  double to = high[0];
  for (int g = 1; g <= p.groups; ++g) {
    if (p.fixed_sum(g)) continue;
    if (top.stand[g] != GroupStand::at_upper) from = std::max(from, low[g]);
    if (top.stand[g] != GroupStand::at_lower) to = std::min(to, high[g]);
  }
  const double budget = std::isfinite(from) ? from : (std::isfinite(to) ? to : 0.0);
  std::array<double, kG + 1> price{};
  price[0] = budget;
  for (int g = 1; g <= p.groups; ++g) {
    switch (top.stand[g]) {
      case GroupStand::within:
        price[g] = budget;
        break;
      case GroupStand::at_upper:
        price[g] = std::max(low[g], budget);
        break;
      case GroupStand::at_lower:
        price[g] = p.fixed_sum(g) ? std::min(std::max(budget, low[g]), high[g]) : std::min(high[g], budget);
        break;
    }
  }
  p.top = budget;
  for (int i = 1; i <= p.n; ++i) p.mu[i] = mean[i] - p.top;

  // The solutions of the linear program: every weight and group whose price
  // differs from its mean or the budget's stays where the fill put it; the
  // rest may share out what those leave in any way.
  Problem face = p;
  AssetVector made_up{};
  int movable = 0;
  for (int i = 1; i <= p.n; ++i) {
    if (!p.eligible[i]) continue;
    const double gain = mean[i] - price[p.group_of[i]];
    const bool stays = (gain > 0 && top.w[i] == p.upper[i]) || (gain < 0 && top.w[i] == p.lower[i]);
    if (stays) {
      face.lower[i] = face.upper[i] = top.w[i];
      face.eligible[i] = false;
    } else {
      // The first gets the highest made-up mean, so the fill takes it first.
      made_up[i] = -static_cast<double>(movable++);
    }
  }
  for (int g = 1; g <= p.groups; ++g)
    if (!p.fixed_sum(g) && price[g] != budget)
      face.group_lower[g] = face.group_upper[g] = p.limit(g, top.stand[g]);
  if (movable == 0) {
    start = position_of(p, top);
    return FrontierOutcome::ok;
  }
  // Their least-variance mix: the end of their own frontier under made-up
  // means (any will do: the walk's end does not depend on them).
  double var_scale = 0;
  for (int i = 1; i <= p.n; ++i) var_scale = std::max(var_scale, p.v[i][i]);
  face.mu = made_up;
  face.top = 0;
  face.multiplier_scale = var_scale;  // the made-up means are one apart
  FreeSet h = position_of(face, highest_fill(face, made_up));
  if (const FrontierOutcome o = walk_from(face, h, nullptr); o != FrontierOutcome::ok) return o;
  // Back within the plan's limits: what the face held fixed stands at the
  // limit the fill put it at.
  start = h;
  for (int i = 1; i <= p.n; ++i)
    if (p.eligible[i] && !face.eligible[i]) {
      start.bound[i] = top.w[i];
      start.at_upper[i] = top.w[i] == p.upper[i];
    }
  for (int g = 1; g <= p.groups; ++g)
    if (!p.fixed_sum(g) && face.fixed_sum(g)) start.group[g] = top.stand[g];
  return FrontierOutcome::ok;
}

}  // namespace qv::optimiser::walk_state
