#include "import/cell_figure.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "import/blanks.h"
#include "import/nearest_decimal.h"

namespace qv::import {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// from_chars takes words ("inf", "nan") and no leading "+"; a cell's number
// is digits with at most a sign, a point and an exponent.
bool plain_decimal(std::string_view text) {
  for (char c : text)
    if (!is_digit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
  return true;
}

}  // namespace

std::optional<CellFigure> read_cell_figure(std::string_view cell, bool decimal_comma) {
  CellFigure figure;
  std::string_view text = without_blanks(cell);
  if (!text.empty() && text.back() == '%') {
    figure.percent_sign = true;
    text = without_blanks(text.substr(0, text.size() - 1));
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  std::string number(text);
  if (decimal_comma) {
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos && number.find('.') == std::string::npos) number[comma] = '.';
  }
  if (number.empty() || !plain_decimal(number)) return std::nullopt;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, figure.value);
  if (error != std::errc() || stop != end || !std::isfinite(figure.value)) return std::nullopt;
  return figure;
}

std::optional<std::string> five_character_figure(double percent) {
  constexpr int kWidth = 5;
  // Infinity and NaN, from a product of growths beyond a double's range,
  // would be written as words.
  if (!std::isfinite(percent)) return std::nullopt;
  for (int decimals = 2; decimals >= 0; --decimals) {
    std::string figure = rounded_decimal(percent, decimals);
    // A figure that rounds to zero is written as zero, not "-0.00".
    if (figure.front() == '-' && figure.find_first_not_of("-0.") == std::string::npos) figure.erase(0, 1);
    if (static_cast<int>(figure.size()) <= kWidth) return figure;
  }
  return std::nullopt;
}

int decimals_of(std::string_view figure) {
  const std::size_t point = figure.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(figure.size() - point - 1);
}

}  // namespace qv::import
