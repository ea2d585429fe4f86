/*
 * Checks typed text by its characters alone and converts nothing; only a space counts as a blank,
 * so a lone tab is neither blank text nor a number.
 */
#include "model/plain_number.h"

namespace qv {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool blank_text(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool plain_number_text(std::string_view text) {
  std::size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  // Empty text passes too, whereas read_exact_decimal gives no value for either.
  if (p == text.size()) return true;  // blanks alone
  if (text[p] == '+' || text[p] == '-') ++p;
  int digits = 0;
  bool point = false;
  for (; p < text.size() && (is_digit(text[p]) || (text[p] == '.' && !point)); ++p) {
    if (text[p] == '.')
      point = true;
    else
      ++digits;
  }
  while (p < text.size() && text[p] == ' ') ++p;
  // A second point or a letter ends the walk early and leaves p short of the end; "." alone fails
  // for want of a digit.
  return digits > 0 && p == text.size();
}

int decimals_of(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  int count = 0;
  for (std::size_t p = point + 1; p < text.size() && is_digit(text[p]); ++p) ++count;
  return count;
}

}  // namespace qv
