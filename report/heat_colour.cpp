#include "report/heat_colour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv::report {

namespace {

constexpr RgbColour kWhite{255, 255, 255};
constexpr RgbColour kNegative{33, 102, 172};  // strong blue
constexpr RgbColour kPositive{178, 24, 43};   // strong red
constexpr RgbColour kNoValue{224, 224, 224};

int blend(int from, int to, double t) { return static_cast<int>(std::lround(from + (to - from) * t)); }

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

RgbColour correlation_colour(double correlation) {
  if (!std::isfinite(correlation)) return kNoValue;
  const double t = std::min(1.0, std::fabs(correlation));
  const RgbColour& end = correlation < 0 ? kNegative : kPositive;
  return RgbColour{blend(kWhite.red, end.red, t), blend(kWhite.green, end.green, t), blend(kWhite.blue, end.blue, t)};
}

std::string css_colour(const RgbColour& c) {
  std::string text = "#";
  for (int channel : {c.red, c.green, c.blue}) {
    // Two hexadecimal digits a channel, as "%02x" writes its low byte.
    char digits[2];
    char* end = std::to_chars(digits, digits + sizeof digits, channel & 0xFF, 16).ptr;
    if (end == digits + 1) text += '0';
    text.append(digits, end);
  }
  return text;
}

double luminance(const RgbColour& c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

bool needs_light_text(const RgbColour& c) {
  // Where white text contrasts better than black: below the luminance at
  // which both contrast ratios are equal.
  return luminance(c) < 0.179;
}

}  // namespace qv::report
