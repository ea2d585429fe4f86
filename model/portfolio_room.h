// Whether limits on each weight and on the sums of groups of weights leave
// any portfolio at all: weights within their limits, adding up to the whole,
// and each group's sum within its own. The groups do not overlap, so the
// answer is exact: a group's sum can be anything between its members' least
// and most that its own limits allow, and the parts (the groups and the
// investments in none) can make up the whole when their least adds up to no
// more than it and their most to no less.
//
// One function for the settings' checks, in exact hundredths of a percent
// (slack 0), and for the critical-line walk, in fractions (a slack for the
// rounding of sums such as 0.3 + 0.3 + 0.4).
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "model/limits.h"

namespace qv {

// The limits as the caller holds them, numbered from 1 (element 0 unused):
// investments 1..n with their least and most and their group (0 for none),
// groups 1..groups with the least and most of their sums.
template <class T>
struct LimitView {
  int n = 0;
  std::span<const T> lower;
  std::span<const T> upper;
  std::span<const int> group;
  int groups = 0;
  std::span<const T> group_lower;
  std::span<const T> group_upper;
};

template <class T>
bool limits_leave_a_portfolio(const LimitView<T>& t, T whole, T slack) {
  if (t.n < 0 || t.groups < 0 || t.groups > kMaxGroups) return false;
  const auto n = static_cast<std::size_t>(t.n);
  const auto groups = static_cast<std::size_t>(t.groups);
  if (t.lower.size() <= n || t.upper.size() <= n) return false;
  if (groups > 0 && (t.group.size() <= n || t.group_lower.size() <= groups || t.group_upper.size() <= groups))
    return false;
  std::array<T, kMaxGroups + 1> least{};
  std::array<T, kMaxGroups + 1> most{};
  T parts_least = 0;
  T parts_most = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    // Written so that a NaN fails too.
    if (!(t.lower[i] <= t.upper[i])) return false;
    const int g = groups > 0 ? t.group[i] : 0;
    if (g < 0 || g > t.groups) return false;
    if (g == 0) {
      parts_least += t.lower[i];
      parts_most += t.upper[i];
    } else {
      least[static_cast<std::size_t>(g)] += t.lower[i];
      most[static_cast<std::size_t>(g)] += t.upper[i];
    }
  }
  for (std::size_t g = 1; g <= groups; ++g) {
    if (!(t.group_lower[g] <= t.group_upper[g])) return false;
    const T low = std::max(t.group_lower[g], least[g]);
    const T high = std::min(t.group_upper[g], most[g]);
    if (low > high + slack) return false;
    parts_least += low;
    parts_most += high;
  }
  return parts_least <= whole + slack && parts_most >= whole - slack;
}

}  // namespace qv
