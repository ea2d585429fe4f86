#include "model/figure_format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {

// The figure's text, or an empty string when it has none to show.
std::string figure_text(const char* format, double value, std::size_t longest) {
  if (!std::isfinite(value)) return {};
  // A double in "%f" is at most 309 integer digits, a sign, a point and the
  // decimals; anything near that long is refused below anyway.
  char text[400];
  const int n = std::snprintf(text, sizeof text, format, value);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof text || static_cast<std::size_t>(n) > longest) return {};
  return std::string(text, static_cast<std::size_t>(n));
}

std::string not_available(const char* format) {
  // The width is the number right after the "%".
  const int width = std::atoi(format + 1);
  char text[32];
  std::snprintf(text, sizeof text, "%*s", width, kNoFigure);
  return text;
}

}  // namespace

std::string format_figure(const char* format, double value, std::size_t longest) {
  std::string text = figure_text(format, value, longest);
  return text.empty() ? not_available(format) : text;
}

std::string format_statistic(const char* format, double value) {
  return format_figure(format, value, kLongestFigureText);
}

std::string marked_figure(const char* format, double value, char mark) {
  std::string text = figure_text(format, value, kLongestFigureText);
  if (text.empty()) return not_available(format) + ' ';
  text.push_back(mark);
  return text;
}

bool is_no_figure(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first != std::string_view::npos && text.substr(first, last - first + 1) == kNoFigure;
}

float single_precision(double value) {
  if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace qv
