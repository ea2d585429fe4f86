// Trades in whole units. Each priced investment's trade t (in cents) is made
// as q units of price p with q one of floor(t / p) and ceil(t / p); over all
// the priced investments the combination chosen has the least total
// shortfall or excess, sum |t - q p|, among those that leave the money
// market's final amount not negative. Ties go to the fewest units traded in
// all, then to rounding the earlier row down. Rounding every trade down is
// always allowed, so a choice always exists.
#pragma once

#include <array>
#include <cstdint>

#include "optimiser/money_amounts.h"

namespace qv::optimiser {

inline constexpr int kMaxPricedRows = 10;

struct PricedTrade {
  Cents target = 0;      // t: the trade to the row's amount
  PriceTicks price = 0;  // p > 0
};

struct WholeUnitTrades {
  std::array<std::int64_t, kMaxPricedRows> units{};  // q, negative to sell
  std::array<Cents, kMaxPricedRows> trade{};         // q p rounded half away from zero to the cent
};

// rows priced trades in order; budget the most their rounded trades may add
// up to (the money market's target amount plus the priced rows' targets:
// what keeps its final amount not negative).
WholeUnitTrades choose_whole_units(const std::array<PricedTrade, kMaxPricedRows>& trades, int rows, Cents budget);

}  // namespace qv::optimiser
