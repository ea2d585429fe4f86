// A sum of money split by weights into whole cents that add up to it exactly:
// each share rounded down, and the cents left over given one each to the
// largest remainders (equal remainders: the earlier row first).
#pragma once

#include <array>

#include "optimiser/money_amounts.h"

namespace qv::optimiser {

inline constexpr int kMaxSplitRows = 11;  // ten investments and the money market

struct AmountSplit {
  std::array<Cents, kMaxSplitRows> amount{};
};

// Rows 0..rows-1 with weights not negative (a negative weight counts as 0;
// the weights are taken relative to their sum). total not negative; all zero
// when the weights are.
AmountSplit split_by_weight(const std::array<double, kMaxSplitRows>& weight, int rows, Cents total);

}  // namespace qv::optimiser
