#include "optimiser/amount_split.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv::optimiser {

AmountSplit split_by_weight(const std::array<double, kMaxSplitRows>& weight, int rows, Cents total) {
  AmountSplit out;
  rows = std::clamp(rows, 0, kMaxSplitRows);
  double sum = 0;
  for (int r = 0; r < rows; ++r) sum += std::max(0.0, weight[r]);
  if (!(sum > 0) || total <= 0) return out;

  std::array<double, kMaxSplitRows> remainder{};
  Cents given = 0;
  for (int r = 0; r < rows; ++r) {
    const double share = std::max(0.0, weight[r]) / sum * static_cast<double>(total);
    const double whole = std::floor(share);
    out.amount[r] = static_cast<Cents>(whole);
    remainder[r] = share - whole;
    given += out.amount[r];
  }
  // The rows by falling remainder, the earlier row first among equals.
  std::array<int, kMaxSplitRows> order{};
  std::iota(order.begin(), order.begin() + rows, 0);
  std::stable_sort(order.begin(), order.begin() + rows, [&](int a, int b) { return remainder[a] > remainder[b]; });
  // Rounded down, the shares fall short by less than one cent a row; a
  // shortfall that rounding of the weights' sum made larger goes round again.
  for (int k = 0; given < total; k = (k + 1) % rows) {
    ++out.amount[order[k]];
    ++given;
  }
  // Likewise a share that the rounding put above the total comes off the
  // smallest remainders first.
  for (int k = rows - 1; given > total; k = (k + rows - 1) % rows) {
    if (out.amount[order[k]] == 0) continue;
    --out.amount[order[k]];
    --given;
  }
  return out;
}

}  // namespace qv::optimiser
