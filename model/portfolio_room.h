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

#include "model/limits.h"

namespace qv {

template <class T>
struct LimitTable {
  int n = 0;       // investments 1..n
  int groups = 0;  // groups 1..groups
  std::array<T, kMaxInvestments + 1> lower{};
  std::array<T, kMaxInvestments + 1> upper{};
  std::array<int, kMaxInvestments + 1> group{};  // the group of each investment, 0 for none
  std::array<T, kMaxGroups + 1> group_lower{};
  std::array<T, kMaxGroups + 1> group_upper{};
};

template <class T>
bool limits_leave_a_portfolio(const LimitTable<T>& t, T whole, T slack) {
  std::array<T, kMaxGroups + 1> least{};
  std::array<T, kMaxGroups + 1> most{};
  T parts_least = 0;
  T parts_most = 0;
  for (int i = 1; i <= t.n; ++i) {
    // Written so that a NaN fails too.
    if (!(t.lower[i] <= t.upper[i])) return false;
    const int g = t.group[i];
    if (g < 0 || g > t.groups) return false;
    if (g == 0) {
      parts_least += t.lower[i];
      parts_most += t.upper[i];
    } else {
      least[g] += t.lower[i];
      most[g] += t.upper[i];
    }
  }
  for (int g = 1; g <= t.groups; ++g) {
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
