/*
 * Turns decimal text into a whole number of 10^-places units and back without floating point.
 * Reading trims blanks, takes the sign, splits at the point and checks every character before it
 * builds the integer digit by digit. What the integer can't hold is kept in flags, which compare
 * needs to settle ties and oversized figures.
 */
#include "model/exact_decimal.h"

#include <algorithm>

namespace qv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole part's digits without its commas, when the commas (if any)
// stand between a first group of one to three digits and groups of three.
std::optional<std::string> whole_digits(std::string_view whole, DigitGroups groups) {
  if (whole.find(',') == std::string_view::npos) return std::string(whole);
  if (groups != DigitGroups::commas) return std::nullopt;
  std::string digits;
  std::size_t group = 0;
  bool first = true;
  for (const char c : whole) {
    if (c == ',') {
      // A comma closes the group before it, so "12,00,000" passes its first comma with 2 digits
      // and is refused at the second.
      if (group == 0 || (first ? group > 3 : group != 3)) return std::nullopt;
      first = false;
      group = 0;
      continue;
    }
    digits.push_back(c);
    ++group;
  }
  // No comma closes the last group, so "12,00" and "12," are refused here.
  if (group != 3) return std::nullopt;
  return digits;
}

}  // namespace

int ExactDecimal::compare(std::int64_t units) const {
  if (beyond) return negative ? -1 : 1;
  if (!negative) {
    if (scaled != units) return scaled > units ? 1 : -1;
    // With equal units, a cut tail puts the figure further from zero: 0.057 read at 2 places holds
    // 5 and is above 5 units, while -0.057 is below -5.
    return cut ? 1 : 0;
  }
  const std::int64_t value = -scaled;
  if (value != units) return value > units ? 1 : -1;
  return cut ? -1 : 0;
}

std::optional<ExactDecimal> read_exact_decimal(std::string_view text, int places, DigitGroups groups) {
  std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return std::nullopt;
  const std::size_t to = text.find_last_not_of(' ') + 1;
  std::string_view body = text.substr(from, to - from);
  bool minus = false;
  if (body.front() == '+' || body.front() == '-') {
    minus = body.front() == '-';
    body.remove_prefix(1);
  }
  const std::size_t point = body.find('.');
  const std::string_view whole_text = body.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  for (const char c : whole_text)
    if (!is_digit(c) && c != ',') return std::nullopt;
  for (const char c : fraction)
    if (!is_digit(c)) return std::nullopt;
  const std::optional<std::string> whole = whole_digits(whole_text, groups);
  if (!whole || whole->size() + fraction.size() == 0) return std::nullopt;

  ExactDecimal figure;
  figure.decimals = static_cast<int>(fraction.size());
  // When the whole part is empty (".5") or all zeros, the search gives npos; min turns that into
  // the size, so no digits are left to count or add.
  const std::size_t lead = std::min(whole->find_first_not_of('0'), whole->size());
  if (whole->size() - lead > static_cast<std::size_t>(kMostWholeDigits)) {
    figure.beyond = true;
    figure.negative = minus;
    return figure;
  }
  std::int64_t scaled = 0;
  for (std::size_t p = lead; p < whole->size(); ++p) scaled = scaled * 10 + ((*whole)[p] - '0');
  for (int p = 0; p < places; ++p)
    scaled = scaled * 10 + (static_cast<std::size_t>(p) < fraction.size() ? fraction[static_cast<std::size_t>(p)] - '0' : 0);
  for (std::size_t p = static_cast<std::size_t>(places); p < fraction.size(); ++p)
    if (fraction[p] != '0') figure.cut = true;
  figure.scaled = scaled;
  // "-0.00" loses its minus, but "-0.001" at 2 places keeps it although scaled is 0, so that
  // compare(0) gives -1.
  figure.negative = minus && (scaled != 0 || figure.cut);
  return figure;
}

std::string exact_text(std::int64_t units, int places) {
  // The magnitude in unsigned arithmetic, so that even the most negative
  // value has one.
  const bool negative = units < 0;
  unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
  std::string fraction(static_cast<std::size_t>(places), '0');
  // Filling from the right leaves the whole part in magnitude: -5 at 2 places gives "05" and 0,
  // and the sign kept apart makes "-0.05".
  for (int p = places - 1; p >= 0; --p) {
    fraction[static_cast<std::size_t>(p)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude);
  if (places > 0) text += '.' + fraction;
  return text;
}

std::string shortest_exact_text(std::int64_t units, int places) {
  std::string text = exact_text(units, places);
  // With no point to stop the trimming, "100" would become "1".
  if (places == 0) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace qv
