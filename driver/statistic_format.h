// Formats a figure for a screen: printf-style, or "N/A" right-aligned in the
// format's width when the figure is not a number (a statistic that divided
// by zero).
#pragma once

#include <string>

namespace qv::driver {

std::string format_statistic(const char* format, double value);

}  // namespace qv::driver
