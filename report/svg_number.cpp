#include "report/svg_number.h"

#include <cmath>

namespace qv::report {

std::string svg_number(double value) {
  // Beyond this a drawing coordinate means nothing, and the text stays short.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) value = 0;
  // Hundredths as a whole number, then its digits: "12.50" -> "12.5",
  // "3.00" -> "3", "-0.001" -> "0".
  long long hundredths = std::llround(value * 100.0);
  if (hundredths == 0) return "0";
  char text[32];
  char* end = text + sizeof text;
  char* at = end;
  const bool negative = hundredths < 0;
  if (negative) hundredths = -hundredths;
  const int cents = static_cast<int>(hundredths % 100);
  long long whole = hundredths / 100;
  if (cents != 0) {
    if (cents % 10 != 0) *--at = static_cast<char>('0' + cents % 10);
    *--at = static_cast<char>('0' + cents / 10);
    *--at = '.';
  }
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--at = '-';
  return std::string(at, end);
}

}  // namespace qv::report
