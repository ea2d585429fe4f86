// The number rule of the figure fields: what a typed figure may look like.
#pragma once

#include <string_view>

namespace qv {

// Whether `text` is blanks alone, or a plain decimal number: optional blanks,
// an optional sign, digits with at most one decimal point and at least one
// digit, optional blanks. "12abc", "1e3", "4,5" and "40%" are not; atof
// would read them as a part of what was meant, or as 0.
bool plain_number_text(std::string_view text);

// Whether `text` is blanks alone.
bool blank_text(std::string_view text);

// `text` without the blanks around it.
std::string_view without_blanks(std::string_view text);

// The digits after the decimal point of a plain number (0 without a point).
int decimals_of(std::string_view text);

}  // namespace qv
