// Sums of money on the page: cents written as a person reads them, with
// thousands apart ("12,345.67", "-1,000.00"). Whole cents throughout, so
// no sum is ever shown a cent off what its table adds up to.
#pragma once

#include <string>

namespace qv::report {

std::string money_text(long long cents);

}  // namespace qv::report
