// Screen texts of figures: printf-style, or "N/A" right-aligned in the
// format's width when the figure is not a number (a statistic that divided
// by zero, a portfolio without a return).
#pragma once

#include <string>

namespace qv {

std::string format_statistic(const char* format, double value);

// `value` in `format` followed by `mark` (such as '%'); a figure without a
// value (not finite) is "N/A" right-aligned in the format's width with a
// blank in place of the mark, so the columns stay where they are.
std::string marked_figure(const char* format, double value, char mark);

}  // namespace qv
