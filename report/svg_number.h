// Coordinates and lengths written into the page's drawings.
#pragma once

#include <string>

namespace qv::report {

// `value` with at most two decimals ("12.5", "-3", "0.25"). Only finite
// values are drawn; anything else is written as 0 so that no drawing ever
// holds "nan" or "inf".
std::string svg_number(double value);

}  // namespace qv::report
