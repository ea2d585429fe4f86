#include "model/three_decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

// Below this many thousandths every count is a whole double and the nearest
// one can be found by adding and taking away 2^52.
constexpr double kExactCounts = 0x1p52;

// The text the C library writes, for the values arithmetic leaves open.
std::string printf_text(double value, int width) {
  char small[48];
  const int n = std::snprintf(small, sizeof small, "%*.3f", width, value);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%*.3f", width, value);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

}  // namespace

Thousandths thousandths(double value) {
  Thousandths t;
  if (!std::isfinite(value)) return t;
  t.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * 1000.0;
  if (!(scaled < kExactCounts)) return t;
  // In round-to-nearest, adding 2^52 leaves no fraction bits: the sum is the
  // nearest whole number, a tie going to the even one.
  const double nearest = (scaled + kExactCounts) - kExactCounts;
  // A float has 24 significant bits and 1000 needs 7, so for a float the
  // product is exact and so is its rounding, ties included. Any other double
  // may have lost up to half a unit of the product's last place, which only
  // matters within that distance of a tie.
  const bool exact_product = static_cast<double>(static_cast<float>(magnitude)) == magnitude;
  if (!exact_product && std::fabs(scaled - nearest) >= 0.5 - scaled * 0x1p-50) return t;
  t.known = true;
  t.count = static_cast<std::uint64_t>(nearest);
  return t;
}

double three_decimal_value(double value) {
  const Thousandths t = thousandths(value);
  if (!t.known) return std::strtod(printf_text(value, 0).c_str(), nullptr);
  // A whole count over 1000 in one correctly rounded division is the double
  // nearest the decimal, which is what reading the text gives.
  const double magnitude = static_cast<double>(t.count) / 1000.0;
  return t.negative ? -magnitude : magnitude;
}

void append_three_decimals(std::string& out, double value, int width) {
  const Thousandths t = thousandths(value);
  if (!t.known) {
    out += printf_text(value, width);
    return;
  }
  // Digits from the last: three decimals, the point, then the whole part
  // (at least one digit), then the sign.
  char digits[32];
  char* at = digits + sizeof digits;
  std::uint64_t rest = t.count;
  for (int d = 0; d < 3; ++d, rest /= 10) *--at = static_cast<char>('0' + rest % 10);
  *--at = '.';
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (t.negative) *--at = '-';
  const int length = static_cast<int>(digits + sizeof digits - at);
  if (width > length) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(at, static_cast<std::size_t>(length));
}

}  // namespace qv
