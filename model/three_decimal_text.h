// Figures in three decimals as printf's "%W.3f" writes them, and the values
// such texts read back as, worked out as numbers: the client files carry
// every mean, deviation and covariance in this form, and the plan uses each
// exactly as it reads back, so both the text and the value must be the C
// library's to the last bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// What "%.3f" makes of a value: its magnitude rounded to a whole number of
// thousandths (an exact tie to the even count, as the C library rounds), and
// whether a minus sign is written (for every negative value, -0 and values
// that round to 0 included). `known` is false where arithmetic alone cannot
// settle the count: a value that is not finite, one of 4.5e12 or more, or a
// value that is not a float and lies within a rounding of a tie. There the
// text itself has to decide.
struct Thousandths {
  bool known = false;
  bool negative = false;
  std::uint64_t count = 0;
};
Thousandths thousandths(double value);

// atof of the "%.3f" text of `value`: the same double, bit for bit.
double three_decimal_value(double value);

// Appends the text snprintf(..., "%*.3f", width, value) writes, whatever its
// length.
void append_three_decimals(std::string& out, double value, int width);

// The text for the usual case, written from the start of `out`, which must
// have room for kShortThreeDecimals characters (all of which may be
// written); its length is returned. 0 means the text is longer than that or
// arithmetic cannot settle it: format_three_decimals and
// append_three_decimals then take the C library's text.
constexpr std::size_t kShortThreeDecimals = 32;
std::size_t short_three_decimals(char* out, double value, int width);

// The same text into `out`, as snprintf would write it into a buffer of
// `room` characters but without the NUL: the text's length is returned,
// and the text is written only when it fits (length <= room).
std::size_t format_three_decimals(char* out, std::size_t room, double value, int width);

// Whether `text` is exactly the "%*.3f" text, in this width, of the number it
// reads as, so that writing that number again would change nothing. Texts
// longer than 15 characters are never taken for one.
bool is_three_decimal_text(std::string_view text, int width);
// The same test, and when it holds, the value atof reads from the text.
bool read_three_decimal_text(std::string_view text, int width, double& value);

}  // namespace qv
