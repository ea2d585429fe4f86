// Money in whole cents, and prices in ten-thousandths, as integers: every sum,
// split and rounding of the client's amounts is exact, so no floating-point
// rounding ever decides a tie.
#pragma once

#include <cstdint>

#include "model/exact_units.h"

namespace qv::optimiser {

using Cents = qv::Cents;
// A price of one unit in 1/10000 of the currency (a price has at most four
// decimals); 0 for an investment traded in money.
using PriceTicks = qv::PriceTicks;

inline constexpr std::int64_t kTicksPerCent = 100;

// v / 100 rounded to the nearest cent, halves away from zero.
constexpr Cents ticks_to_cents(std::int64_t ticks) {
  const std::int64_t magnitude = ticks < 0 ? -ticks : ticks;
  const std::int64_t cents = (magnitude + kTicksPerCent / 2) / kTicksPerCent;
  return ticks < 0 ? -cents : cents;
}

}  // namespace qv::optimiser
