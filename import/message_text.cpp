#include "import/message_text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <cstddef>
#include <system_error>

#include "import/blanks.h"
#include "import/nearest_decimal.h"
#include "model/utf8_text.h"

namespace qv::import {

namespace {

// A cell quoted in a message is cut to this many characters.
constexpr std::size_t kShownLength = 40;
// A figure with two decimals longer than this is given by its exponent.
constexpr std::size_t kLongestFigure = 16;

}  // namespace

std::string shown_text(std::string_view text) {
  std::string shown;
  std::size_t characters = 0;
  text = without_blanks(text);
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> c = next_character(text, at);
    if (!c) continue;
    if (characters == kShownLength) return shown + "...";
    // A NUL byte, dropped, would hide what is wrong with a cell; other
    // control characters could act on the terminal the message is read on.
    if (*c == 0) {
      shown += "\\0";
    } else if (!is_control(*c)) {
      append_utf8(shown, *c);
    } else {
      continue;
    }
    ++characters;
  }
  return shown;
}

std::string quoted(std::string_view text) {
  const std::string shown = shown_text(text);
  return "\"" + shown + "\"";
}

std::string figure_text(double value) {
  // As the decimal it reads as, a half away from zero: a mean of exactly
  // 1.745 is 1.75, as a spreadsheet shows it.
  if (std::isfinite(value)) {
    const std::string fixed = rounded_decimal(value, 2);
    if (fixed.size() <= kLongestFigure) return fixed;
  }
  // A figure of hundreds of digits says no more than its exponent: six
  // digits and the power of ten ("1e+308").
  char text[64];
  const auto [end, failed] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return failed == std::errc() ? std::string(text, end) : std::string("(too large)");
}

}  // namespace qv::import
