/*
 * Turns a double into fixed-point text, or into a padded "N/A" when there is nothing usable to
 * show. The format is not handed to printf: only its width and decimals are read from it. An empty
 * string from figure_text carries the "no figure" case to the formatters, which put the "N/A" in
 * its place.
 */
#include "model/figure_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/fixed_text.h"

namespace qv {

namespace {

// The width and the decimals of a "%W.Pf" format.
struct FixedForm {
  int width = 0;
  int decimals = 6;  // printf's, when the format gives none
};

FixedForm fixed_form(std::string_view format) {
  FixedForm form;
  const char* const end = format.data() + format.size();
  // from_chars leaves its target alone when no digits follow, so "%.2f" keeps width 0, while
  // "%7.3f" gives 7 and 3.
  if (format.size() > 1) std::from_chars(format.data() + 1, end, form.width);  // right after the "%"
  const std::size_t point = format.find('.');
  if (point != std::string_view::npos) std::from_chars(format.data() + point + 1, end, form.decimals);
  return form;
}

// The figure's text, or an empty string when it has none to show.
std::string figure_text(const char* format, double value, std::size_t longest) {
  if (!std::isfinite(value)) return {};
  const FixedForm form = fixed_form(format);
  std::string text = fixed_text(value, form.width, form.decimals);
  // Padding counts towards the length. With a limit of 12, 1234567890.12 in "%6.2f" takes 13
  // characters and is dropped.
  if (text.size() > longest) return {};
  return text;
}

std::string not_available(const char* format) {
  const std::string_view none(kNoFigure);
  const auto width = static_cast<std::size_t>(std::max(fixed_form(format).width, 0));
  // Comparing first keeps the unsigned subtraction from wrapping for widths below 3; "%7.2f" gives
  // four blanks before the "N/A".
  return std::string(width > none.size() ? width - none.size() : 0, ' ').append(none);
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
  // An empty or all-blank field has no first character, and substr would throw on npos, so that
  // test comes first.
  return first != std::string_view::npos && text.substr(first, last - first + 1) == kNoFigure;
}

float single_precision(double value) {
  // A NaN fails both comparisons and stays NaN through the cast.
  if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace qv
