// Screen texts of the optimiser's figures.
#pragma once

#include <string>

namespace qv::optimiser {

// `value` in `format` followed by `mark` (such as '%'); a figure without a
// value (not finite) is "N/A" right-aligned in the format's width with a
// blank in place of the mark, so the columns stay where they are.
std::string marked_figure(const char* format, double value, char mark);

}  // namespace qv::optimiser
