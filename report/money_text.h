// Sums of money on the page: cents written as a person reads them, with
// thousands apart ("12,345.67", "-1,000.00"). Whole cents throughout, so
// no sum is ever shown a cent off what its table adds up to.
#pragma once

#include <string>

namespace qv::report {

std::string money_text(long long cents);

// A unit's price given in ten-thousandths, as money is written, with the
// third and fourth decimals where it has them ("1,234.50", "1.1001").
std::string price_text(long long ticks);

}  // namespace qv::report
