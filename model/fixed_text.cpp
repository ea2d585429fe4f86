#include "model/fixed_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "model/decimal_reading.h"

namespace qv {

namespace {

// The whole part of a double has at most 309 digits; a sign, the point and
// the decimals come on top.
constexpr std::size_t kLongestFixed = 1 + 309 + 1 + kMostFixedDecimals;

// The text of `value` with `decimals` decimals into `room`, without padding.
std::string_view unpadded(char (&room)[kLongestFixed], double value, int decimals) {
  decimals = std::clamp(decimals, 0, kMostFixedDecimals);
  // Always fits: the room holds the longest text of any double.
  const auto written = std::to_chars(room, room + kLongestFixed, value, std::chars_format::fixed, decimals);
  return std::string_view(room, static_cast<std::size_t>(written.ptr - room));
}

}  // namespace

void append_fixed(std::string& out, double value, int width, int decimals) {
  char room[kLongestFixed];
  const std::string_view text = unpadded(room, value, decimals);
  if (width > 0 && static_cast<std::size_t>(width) > text.size())
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

std::string fixed_text(double value, int width, int decimals) {
  std::string text;
  append_fixed(text, value, width, decimals);
  return text;
}

double three_decimal_value(double value) {
  char room[kLongestFixed];
  return decimal_text_value(unpadded(room, value, 3));
}

}  // namespace qv
