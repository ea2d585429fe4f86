// Screen texts of figures: in a printf-style fixed format "%W.Pf" (W the
// width, P the decimals), or "N/A" right-aligned in the format's width when
// the figure has no value to show (not finite: a statistic that divided by
// zero, a portfolio without a return) or its text would be too long for any
// screen (a figure from absurd data).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The longest text of a figure that a screen shows; wider values (1000 and
// more) push the rest of their row to the right, longer ones show "N/A".
inline constexpr std::size_t kLongestFigureText = 12;

// `value` in `format` ("%W.Pf", as printf writes it), or
// "N/A" in that width when the value is not finite or its text is longer
// than `longest`.
std::string format_figure(const char* format, double value, std::size_t longest);

// format_figure with the longest text any screen shows.
std::string format_statistic(const char* format, double value);

// `value` in `format` followed by `mark` (such as '%'); a figure shown as
// "N/A" has a blank in place of the mark, so the columns stay where they are.
std::string marked_figure(const char* format, double value, char mark);

// The text a figure without a value is written as, in the client files too.
inline constexpr const char* kNoFigure = "N/A";

// Whether a field holds "N/A" (blanks around it allowed).
bool is_no_figure(std::string_view text);

// `value` in single precision; beyond the range of a float it becomes
// infinite of its sign (a plain conversion would be undefined there).
float single_precision(double value);

}  // namespace qv
