// Figures in fixed-point text, as printf's "%W.Pf" writes them: the client
// files carry every mean, deviation and covariance as "%7.3f" or "%6.3f"
// text, and the plan uses each figure exactly as it reads back.
#pragma once

#include <string>

namespace qv {

// The most decimals a fixed text is written with; more are taken as this.
inline constexpr int kMostFixedDecimals = 30;

// Appends the text snprintf(..., "%*.*f", width, decimals, value) writes:
// the correctly rounded decimal (a tie to the even last digit), right-aligned
// in `width` blanks, whatever its length; "inf" and "nan" as printf spells
// them.
void append_fixed(std::string& out, double value, int width, int decimals);
std::string fixed_text(double value, int width, int decimals);

// The double the "%.3f" text of `value` reads back as: a figure that has
// passed through a client file.
double three_decimal_value(double value);

}  // namespace qv
