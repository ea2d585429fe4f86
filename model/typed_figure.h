// The rule of the money-market and model figure fields: a figure typed into
// a field of 5 characters and read with atof. A text that is not a plain
// decimal number, a figure no screen can show, or a money-market share above
// 100 is refused. Client file 5 keeps the money-market entries by the same
// rule.
#pragma once

#include <string_view>

namespace qv {

// The most characters such a field holds.
inline constexpr int kTypedFigureLength = 5;

// What a field holds: any figure, or a money-market share in percent, which
// cannot be more than the whole.
enum class TypedFigure { figure, share };

// Whether atof of `text` is a figure the plan can work with and show: finite
// and less than 1,000,000 in size ("inf", "nan" and "1e30" all fit the field).
bool typed_figure_in_range(std::string_view text);

// The message that refuses `text` for a field of `kind`, or nullptr when it
// is taken. A blank field is taken, as 0.
const char* typed_figure_refusal(std::string_view text, TypedFigure kind);

}  // namespace qv
