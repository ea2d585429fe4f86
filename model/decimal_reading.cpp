#include "model/decimal_reading.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qv {

namespace {

// Powers of ten up to the largest one a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// White space as the C locale's isspace.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value of a plain decimal at the start of [at, end), or false when the
// text is not one that can be read exactly here. A whole number below 2^53
// divided by an exact power of ten in one correctly rounded division is the
// double nearest the decimal: the value strtod gives it.
bool read_plain(const char* at, const char* end, double& value) {
  while (at != end && is_space(*at)) ++at;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  std::uint64_t whole = 0;
  int digits = 0, decimals = 0;
  for (; at != end && is_digit(*at); ++at, ++digits) whole = whole * 10 + static_cast<unsigned>(*at - '0');
  if (at != end && *at == '.')
    for (++at; at != end && is_digit(*at); ++at, ++digits, ++decimals)
      whole = whole * 10 + static_cast<unsigned>(*at - '0');
  if (digits == 0 || digits > 19 || whole > kExactWhole) return false;
  // An exponent or a hexadecimal number continues the text in ways strtod reads.
  if (at != end && (*at == 'e' || *at == 'E' || *at == 'x' || *at == 'X')) return false;
  if (decimals >= static_cast<int>(sizeof kPowersOfTen / sizeof kPowersOfTen[0])) return false;
  const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

double decimal_text_value(std::string_view text) {
  double value = 0.0;
  if (read_plain(text.data(), text.data() + text.size(), value)) return value;
  return std::strtod(std::string(text).c_str(), nullptr);
}

double decimal_text_value(const char* text) {
  double value = 0.0;
  if (read_plain(text, text + std::strlen(text), value)) return value;
  return std::strtod(text, nullptr);
}

}  // namespace qv
