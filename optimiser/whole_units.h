// Trades in whole units. A priced investment with holding H, price p and
// target trade t (its target amount A = H + t less what it holds, in cents)
// trades q units with q one of floor(t / p) and ceil(t / p), whichever leave
// H + q p at 0 or more: nothing is sold beyond the holding. When A is less
// than one unit's price, selling the whole holding (a trade of -H, H / p
// units) is a choice too, so that a holding of a fraction of a unit can be
// emptied; where H is a whole number of units that sale is floor(t / p).
//
// Over all the priced investments, the combination chosen is the best among
// those that leave the money market's final amount at 0 or more, by, in
// turn:
//   1. every investment's amount after its trade within its limits (as a
//      share of the whole money) before any that leave one outside;
//   2. the least total miss, sum |t - trade|;
//   3. the fewest units traded in all, a sale of the whole holding counting
//      as its units to six decimals;
//   4. the earlier investment with the smaller trade (rounded down).
// Taking each row's floor, or the sale of the whole holding where the floor
// would sell more than is held, never trades more than the targets, so a
// choice always exists.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "optimiser/money_amounts.h"

namespace qv::optimiser {

inline constexpr int kMaxPricedRows = 10;

// A count of units to six decimals, exactly: whole units and millionths.
struct UnitCount {
  std::int64_t whole = 0;
  std::int64_t micro = 0;  // 0 to 999,999

  friend auto operator<=>(const UnitCount&, const UnitCount&) = default;
  UnitCount& operator+=(const UnitCount& other);
};

// held / price in units to six decimals, halves up: the units a sale of the
// whole holding sells. held not negative, price positive.
UnitCount units_in(Cents held, PriceTicks price);

struct PricedTrade {
  Cents target = 0;      // t: the trade to the row's target amount
  PriceTicks price = 0;  // p > 0
  Cents held = 0;        // H, not negative
  // The row's least and most share of the whole money, in hundredths of a
  // percent: choices that leave its amount after the trade within them come
  // first.
  std::int64_t least_hundredths = 0;
  std::int64_t most_hundredths = 10000;
};

struct WholeUnitTrades {
  // q, negative to sell; 0 where the whole holding is sold.
  std::array<std::int64_t, kMaxPricedRows> units{};
  // The whole holding sold, a holding that is not a whole number of units:
  // its units are units_in(held, price), sold.
  std::array<bool, kMaxPricedRows> sells_all{};
  // q p rounded half away from zero to the cent, or -H for a sale of the
  // whole holding.
  std::array<Cents, kMaxPricedRows> trade{};
};

// rows priced trades in order; budget the most their trades may add up to
// (the money market's target amount plus the priced rows' targets: what
// keeps its final amount at 0 or more); total the whole money, W > 0, which
// the limits are shares of.
WholeUnitTrades choose_whole_units(const std::array<PricedTrade, kMaxPricedRows>& trades, int rows, Cents budget,
                                   Cents total);

}  // namespace qv::optimiser
