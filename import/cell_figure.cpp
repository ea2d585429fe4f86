#include "import/cell_figure.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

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

// The whole of `number` as a finite double.
bool read_number(std::string_view number, double& value) {
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

// The marks spreadsheets put between digits, to group thousands or before
// the decimals: comma, point, blank, apostrophe, and the no-break spaces
// (U+00A0, U+202F) of French sheets, as UTF-8.
constexpr std::string_view kMarks[] = {",", ".", " ", "'", "\xC2\xA0", "\xE2\x80\xAF"};

// A number's text as runs of digits and the marks between them.
struct DigitRuns {
  std::vector<std::string_view> runs;   // none empty
  std::vector<std::string_view> marks;  // one fewer than runs
};

// `text` split into digit runs and marks; none when anything else is in it
// or it does not start and end with a digit.
std::optional<DigitRuns> digit_runs(std::string_view text) {
  DigitRuns split;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == start) return std::nullopt;
    split.runs.push_back(text.substr(start, i - start));
    if (i == text.size()) break;
    bool marked = false;
    for (std::string_view mark : kMarks) {
      if (text.substr(i, mark.size()) == mark) {
        split.marks.push_back(mark);
        i += mark.size();
        marked = true;
        break;
      }
    }
    if (!marked || i == text.size()) return std::nullopt;
  }
  if (split.runs.empty()) return std::nullopt;
  return split;
}

// Digits in groups of three behind a first group of one to three.
bool grouped_by_three(const DigitRuns& split, std::size_t groups) {
  if (split.runs[0].size() > 3) return false;
  for (std::size_t k = 1; k < groups; ++k)
    if (split.runs[k].size() != 3 || split.marks[k - 1] != split.marks[0]) return false;
  return true;
}

// The plain decimal text of a number written with thousands separators:
// one grouping mark throughout and a different decimal mark after the
// groups ("3,148.20", "3.148,20", "3 148,20", "3'148.20"), or at least two
// grouping marks and no decimals ("1,234,567"). A lone mark ("1,234")
// is no grouping, and none comes back for it.
std::optional<std::string> ungrouped(std::string_view text) {
  std::string number;
  if (!text.empty() && text.front() == '-') {
    number.push_back('-');
    text.remove_prefix(1);
  }
  const std::optional<DigitRuns> split = digit_runs(text);
  if (!split || split->marks.size() < 2) return std::nullopt;
  const std::string_view last = split->marks.back();
  const bool decimals = last != split->marks.front() && (last == "." || last == ",");
  const std::size_t groups = decimals ? split->runs.size() - 1 : split->runs.size();
  if (!grouped_by_three(*split, groups)) return std::nullopt;
  for (std::size_t k = 0; k < groups; ++k) number += split->runs[k];
  if (decimals) {
    number += '.';
    number += split->runs.back();
  }
  return number;
}

// The cell's text without blanks, a trailing "%" and a leading "+".
std::string_view number_text(std::string_view cell, bool& percent_sign) {
  std::string_view text = without_blanks(cell);
  percent_sign = !text.empty() && text.back() == '%';
  if (percent_sign) text = without_blanks(text.substr(0, text.size() - 1));
  return text;
}

}  // namespace

bool holds_grouping_mark(std::string_view cell, bool decimal_comma) {
  bool percent_sign = false;
  std::string_view text = number_text(cell, percent_sign);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::optional<DigitRuns> split = digit_runs(text);
  if (!split) return false;
  int points_and_commas = 0;
  for (std::string_view mark : split->marks) {
    if (mark == "." || mark == ",") ++points_and_commas;
    // A comma is the decimal mark only in a file that has decimal commas.
    if ((mark != "." && mark != ",") || (mark == "," && !decimal_comma)) return true;
  }
  return points_and_commas >= 2;
}

std::optional<CellFigure> read_cell_figure(std::string_view cell, bool decimal_comma) {
  CellFigure figure;
  std::string_view text = number_text(cell, figure.percent_sign);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  std::string number(text);
  if (decimal_comma) {
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos && number.find('.') == std::string::npos) number[comma] = '.';
  }
  if (number.empty()) return std::nullopt;
  if (plain_decimal(number) && read_number(number, figure.value)) return figure;
  // "1.234.567" is all points and digits, yet only a grouped number.
  const std::optional<std::string> grouped = ungrouped(text);
  if (grouped && read_number(*grouped, figure.value)) return figure;
  return std::nullopt;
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
