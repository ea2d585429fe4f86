#include "report/svg_number.h"

#include <charconv>
#include <cmath>

namespace qv::report {

std::string svg_number(double value) {
  // Beyond this a drawing coordinate means nothing, and the text stays short.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) value = 0;
  // The correctly rounded two-decimal text ("%.2f"), then its shortest form:
  // "12.50" -> "12.5", "3.00" -> "3", "-0.00" -> "0".
  char text[24];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  if (end - text == 2 && text[0] == '-' && text[1] == '0') return "0";
  return std::string(text, end);
}

}  // namespace qv::report
