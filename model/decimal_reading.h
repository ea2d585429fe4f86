// Numbers read from text the way the C library's atof reads them: leading
// white space and one sign are skipped, then the longest decimal number
// there is (digits with an optional point and exponent) is taken, and the
// rest of the text is ignored. Text that does not start with a number reads
// as 0, and so does hexadecimal text ("0x1A" is 0: only its "0" is decimal).
// A magnitude beyond a double's range reads as infinity of its sign, one
// below it as zero. The return data file, the client files and the entry
// fields all read their numbers by this rule.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace qv {

// The number at the start of `text`; "inf", "infinity" and "nan" (in any
// case) read as atof reads them.
double decimal_text_value(std::string_view text);

// The same, for text where only digits and a point can begin a number:
// "inf" and "nan" read as 0.
double plain_decimal_value(std::string_view text);

// The whole number at the start of `text`, as atoi reads it (digits only,
// so "3.9" is 3 and "1e2" is 1), held to the range of a long.
long whole_number_value(std::string_view text);

// decimal_text_value of a text field held in a fixed array: up to its NUL,
// never past the array's end.
template <std::size_t N>
double decimal_field_value(const char (&field)[N]) {
  return decimal_text_value(std::string_view(field, strnlen(field, N)));
}

}  // namespace qv
