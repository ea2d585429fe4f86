#include "report/money_text.h"

namespace qv::report {

std::string money_text(long long cents) {
  // The magnitude as unsigned, so that even the least long long has one.
  const bool negative = cents < 0;
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
  const std::string units = std::to_string(magnitude / 100);
  std::string text = negative ? "-" : "";
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > 0 && (units.size() - i) % 3 == 0) text += ',';
    text += units[i];
  }
  const unsigned long long hundredths = magnitude % 100;
  text += '.';
  text += static_cast<char>('0' + hundredths / 10);
  text += static_cast<char>('0' + hundredths % 10);
  return text;
}

std::string price_text(long long ticks) {
  // The whole cents as money, then the ten-thousandths beyond them, as
  // many as are not zero.
  const long long cents = ticks / 100, beyond = ticks % 100;
  std::string text = money_text(cents);
  if (ticks < 0 && cents == 0) text = "-" + text;
  if (beyond == 0) return text;
  const long long digits = beyond < 0 ? -beyond : beyond;
  text += static_cast<char>('0' + digits / 10);
  if (digits % 10 != 0) text += static_cast<char>('0' + digits % 10);
  return text;
}

}  // namespace qv::report
