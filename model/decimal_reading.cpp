#include "model/decimal_reading.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>

namespace qv {

namespace {

// White space as the C locale's isspace.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the number proper starts, after the blanks and the one sign atof
// allows. from_chars takes a minus of its own, so a text whose sign is
// followed by another ("+-1", "--1") is sent no further: atof reads it as 0.
struct NumberStart {
  std::string_view rest;  // the text from the number on
  bool negative = false;
  bool signed_twice = false;
};

NumberStart number_start(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  NumberStart start;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) start.negative = text[at++] == '-';
  start.rest = text.substr(at);
  start.signed_twice = !start.rest.empty() && (start.rest[0] == '+' || start.rest[0] == '-');
  return start;
}

double read_decimal(std::string_view text, bool words_are_numbers) {
  const NumberStart start = number_start(text);
  const std::string_view rest = start.rest;
  if (start.signed_twice || rest.empty()) return 0.0;
  if (!words_are_numbers && !is_digit(rest[0]) && rest[0] != '.') return 0.0;
  double magnitude = 0.0;
  // The general format reads decimal text and exponents, never hexadecimal.
  const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
  if (error == std::errc::invalid_argument) return 0.0;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value unset when the number rounds to zero or
    // to infinity; strtod of the same decimal characters says which.
    magnitude = std::strtod(std::string(rest.data(), stop).c_str(), nullptr);
  }
  return start.negative ? -magnitude : magnitude;
}

}  // namespace

double decimal_text_value(std::string_view text) { return read_decimal(text, true); }

double plain_decimal_value(std::string_view text) { return read_decimal(text, false); }

long whole_number_value(std::string_view text) {
  const NumberStart start = number_start(text);
  if (start.signed_twice) return 0;
  long magnitude = 0;
  const auto error = std::from_chars(start.rest.data(), start.rest.data() + start.rest.size(), magnitude).ec;
  if (error == std::errc::invalid_argument) return 0;
  if (error == std::errc::result_out_of_range) return start.negative ? LONG_MIN : LONG_MAX;
  return start.negative ? -magnitude : magnitude;
}

}  // namespace qv
