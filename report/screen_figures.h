// The texts of the figures exactly as the screens show them: the same
// printf-style formats, the same rounding, "N/A" where a screen has it. The
// leading blanks that line a figure up in its screen column are dropped; a
// page's table lines figures up itself. A figure that rounds to zero has no
// sign on the page ("0.00", never "-0.00"); the screens keep theirs.
#pragma once

#include <string>

namespace qv::report {

// `value` in `format` ("%8.2f"), or "N/A" when it is not a number.
std::string screen_figure(const char* format, double value);

// The same followed by `mark` ('%'), as the optimiser screens write their
// returns and risks; a figure without a value gets no mark.
std::string marked_screen_figure(const char* format, double value, char mark);

// A weight in percent as the screens write it: rounded to single precision,
// "%6.2f", and cut at 8 characters as the screen's field is.
std::string weight_figure(double percent);

}  // namespace qv::report
