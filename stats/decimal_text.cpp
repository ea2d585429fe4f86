#include "stats/decimal_text.h"

#include <cstdlib>
#include <string>

#include "model/figure_format.h"

namespace qv::stats {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t skip_space(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  return at;
}

std::size_t skip_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

// The longest decimal number at the start of `text` (after white space), as
// its own string, or empty when there is none. strtod then only ever sees
// plain decimal text, whatever else the field holds.
std::string decimal_prefix(std::string_view text) {
  const std::size_t start = skip_space(text);
  std::size_t at = start;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t int_end = skip_digits(text, at);
  std::size_t end = int_end;
  bool digits = int_end > at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t frac_end = skip_digits(text, end + 1);
    digits = digits || frac_end > end + 1;
    end = frac_end;
  }
  if (!digits) return {};
  // An exponent counts only when at least one digit follows its letter.
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exp = end + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    const std::size_t exp_end = skip_digits(text, exp);
    if (exp_end > exp) end = exp_end;
  }
  return std::string(text.substr(start, end - start));
}

}  // namespace

double decimal_value(std::string_view text) {
  const std::string number = decimal_prefix(text);
  if (number.empty()) return 0.0;
  // strtod is defined for every input (overflow gives ±HUGE_VAL, which is
  // infinity), unlike atof.
  return std::strtod(number.c_str(), nullptr);
}

long record_count_value(std::string_view text, long max_count) {
  const std::size_t start = skip_space(text);
  std::size_t at = start;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long count = 0;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    const int digit = text[at] - '0';
    // Saturate at the limit, so that no count, however long, overflows.
    if (max_count < digit || count > (max_count - digit) / 10)
      count = max_count;
    else
      count = count * 10 + digit;
  }
  return negative ? 0 : count;
}

float percent_to_fraction(std::string_view field) { return single_precision(decimal_value(field) / 100.0); }

}  // namespace qv::stats
