// The covariance file's 55 slots: each pair of investments i <= j has one
// fixed slot, whatever the number of investments. Pairs whose smaller number
// is 1..5 take slots 1..40 column by column; pairs of investments 6..10 take
// slots 41..55. The writers, the plan's set-up and the tests all place pairs
// through this one function.
#pragma once

#include <utility>

namespace qv {

// The slot (1..55) of the pair (i, j) in either order; 0 outside 1..10.
constexpr int covariance_slot(int i, int j) {
  if (i > j) std::swap(i, j);
  if (i < 1 || j > 10) return 0;
  if (i <= 5) return j <= 5 ? j * (j - 1) / 2 + i : 15 + 5 * (j - 6) + i;
  return 40 + (j - 6) * (j - 5) / 2 + (i - 5);
}

}  // namespace qv
