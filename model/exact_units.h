// The exact units of the client's figures, as whole numbers: money in cents,
// a unit's price in ten-thousandths, limits and targets in hundredths of a
// percent. Every sum, split and comparison of them is exact, so no
// floating-point rounding ever decides a tie or a bound.
#pragma once

#include <cstdint>

namespace qv {

using Cents = std::int64_t;
// The price of one unit in 1/10000 of the currency (a price has at most
// four decimals).
using PriceTicks = std::int64_t;
// A percent in hundredths: 12.34% is 1234.
using PercentHundredths = std::int64_t;

// The decimals each unit holds.
inline constexpr int kCentsDecimals = 2;
inline constexpr int kPriceDecimals = 4;
inline constexpr int kPercentDecimals = 2;

// 100%, the whole portfolio.
inline constexpr PercentHundredths kWholePercent = 10000;

}  // namespace qv
