#include "report/svg_number.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace qv::report {

namespace {

// |value| × 100 rounded to the nearest whole number, a tie to the even one:
// the hundredths "%.2f" writes. Worked out exactly from the double's bits
// (value = m × 2^e, m below 2^53, so m × 100 fits in 64 bits), which costs
// a few instructions where a general decimal conversion costs hundreds, and
// the page writes some two thousand coordinates.
std::uint64_t hundredths(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = (biased == 0 ? 1 : biased) - 1075;
  const std::uint64_t scaled = m * 100;
  if (e >= 0) return scaled << e;  // a whole number (not below 2^52, so never here)
  const int shift = -e;
  if (shift >= 64) return 0;  // below 2^60 / 2^64: nearer 0 than 1
  const std::uint64_t whole = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

}  // namespace

std::string svg_number(double value) {
  // Beyond this a drawing coordinate means nothing, and the text stays short.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) value = 0;
  // The correctly rounded two-decimal text in its shortest form: "12.50" ->
  // "12.5", "3.00" -> "3", "-0.00" -> "0".
  const std::uint64_t cents = hundredths(value);
  if (cents == 0) return "0";
  char text[24];
  char* end = text;
  if (std::signbit(value)) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, cents / 100).ptr;
  const auto part = static_cast<unsigned>(cents % 100);
  if (part != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + part / 10);
    if (part % 10 != 0) *end++ = static_cast<char>('0' + part % 10);
  }
  return std::string(text, end);
}

}  // namespace qv::report
