#include "model/three_decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>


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

// The point and the three decimals of every count of thousandths 0..999,
// so that writing them is one load and one store instead of three divisions.
struct DecimalTails {
  char text[1000][4];
};
constexpr DecimalTails make_decimal_tails() {
  DecimalTails tails{};
  for (int d = 0; d < 1000; ++d) {
    tails.text[d][0] = '.';
    tails.text[d][1] = static_cast<char>('0' + d / 100);
    tails.text[d][2] = static_cast<char>('0' + d / 10 % 10);
    tails.text[d][3] = static_cast<char>('0' + d % 10);
  }
  return tails;
}
constexpr DecimalTails kDecimalTails = make_decimal_tails();

// thousandths() itself, inline here so that the formatters get it without a
// call.
inline Thousandths settle(double value) {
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
  t.count = static_cast<std::uint64_t>(static_cast<std::int64_t>(nearest));  // below 2^52
  return t;
}

}  // namespace

Thousandths thousandths(double value) { return settle(value); }

double three_decimal_value(double value) {
  const Thousandths t = settle(value);
  if (!t.known) return std::strtod(printf_text(value, 0).c_str(), nullptr);
  // A whole count over 1000 in one correctly rounded division is the double
  // nearest the decimal, which is what reading the text gives.
  const double magnitude = static_cast<double>(t.count) / 1000.0;
  return t.negative ? -magnitude : magnitude;
}

std::size_t short_three_decimals(char* out, double value, int width) {
  const Thousandths t = settle(value);
  if (!t.known) return 0;
  // Counts below 2^32, all the usual figures, are worked in 32 bits.
  std::uint64_t whole;
  unsigned decimals;
  if (t.count <= 0xFFFFFFFFu) {
    const auto count = static_cast<std::uint32_t>(t.count);
    whole = count / 1000;
    decimals = count % 1000;
  } else {
    whole = t.count / 1000;
    decimals = static_cast<unsigned>(t.count % 1000);
  }
  int whole_digits = 1;
  for (std::uint64_t power = 10; whole_digits < 19 && whole >= power; power *= 10) ++whole_digits;
  const std::size_t length = static_cast<std::size_t>(t.negative) + static_cast<std::size_t>(whole_digits) + 4;
  const std::size_t total = width > 0 && static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) : length;
  if (total > kShortThreeDecimals) return 0;
  // Blanks first, then the number right-aligned in the width: the sign, the
  // whole part, the point and the three decimals.
  std::memset(out, ' ', kShortThreeDecimals);
  char* at = out + total;
  at -= 4;
  std::memcpy(at, kDecimalTails.text[decimals], 4);
  std::uint64_t rest = whole;
  for (; rest > 0xFFFFFFFFu; rest /= 10) *--at = static_cast<char>('0' + rest % 10);
  auto small = static_cast<std::uint32_t>(rest);
  do {
    *--at = static_cast<char>('0' + small % 10);
    small /= 10;
  } while (small != 0);
  if (t.negative) *--at = '-';
  return total;
}

std::size_t format_three_decimals(char* out, std::size_t room, double value, int width) {
  char text[kShortThreeDecimals];
  const std::size_t length = short_three_decimals(text, value, width);
  if (length == 0) {
    const std::string long_text = printf_text(value, width);
    if (long_text.size() <= room) long_text.copy(out, long_text.size());
    return long_text.size();
  }
  if (length <= room) std::memcpy(out, text, length);
  return length;
}

void append_three_decimals(std::string& out, double value, int width) {
  char text[kShortThreeDecimals];
  const std::size_t length = short_three_decimals(text, value, width);
  if (length == 0) {
    out += printf_text(value, width);
    return;
  }
  out.append(text, length);
}

bool read_three_decimal_text(std::string_view text, int width, double& value) {
  // Up to 15 characters the number reads back within far less than half a
  // thousandth, so its text is the same thousandths: only the form counts.
  if (text.size() > 15) return false;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  // Blanks exactly to fill the width, none when the number fills it.
  const std::size_t core = text.size() - at;
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t fill = wanted > core ? wanted - core : 0;
  if (at != fill) return false;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  const std::size_t whole = at;
  std::uint64_t count = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    count = count * 10 + static_cast<unsigned>(text[at] - '0');
  const std::size_t whole_digits = at - whole;
  // One whole digit at least, and no leading zero before another.
  if (whole_digits == 0 || (whole_digits > 1 && text[whole] == '0')) return false;
  if (text.size() - at != 4 || text[at] != '.') return false;
  for (std::size_t d = at + 1; d < text.size(); ++d) {
    if (text[d] < '0' || text[d] > '9') return false;
    count = count * 10 + static_cast<unsigned>(text[d] - '0');
  }
  // As in three_decimal_value: the count over 1000 is what atof reads.
  const double magnitude = static_cast<double>(count) / 1000.0;
  value = negative ? -magnitude : magnitude;
  return true;
}

bool is_three_decimal_text(std::string_view text, int width) {
  double value = 0.0;
  return read_three_decimal_text(text, width, value);
}

}  // namespace qv
