// Reading a number the way the C library's atof (strtod) reads it, fast for
// the texts the program writes itself: blanks, a sign, up to 19 digits with
// a decimal point. Anything else (an exponent, hexadecimal, "inf", more
// digits) is handed to strtod, so every text reads exactly as atof reads it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace qv {

// atof of the whole of `text` (as if it were a string of its own).
double decimal_text_value(std::string_view text);

// atof of a NUL-terminated text.
double decimal_text_value(const char* text);

// atof of a text field held in a fixed array: up to its NUL, never past the
// array's end.
template <std::size_t N>
double decimal_field_value(const char (&field)[N]) {
  return decimal_text_value(std::string_view(field, strnlen(field, N)));
}

}  // namespace qv
