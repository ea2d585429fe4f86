#include "report/svg_number.h"

#include <cmath>
#include <cstdio>

namespace qv::report {

std::string svg_number(double value) {
  // Beyond this a drawing coordinate means nothing, and the text stays short.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) value = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  // "12.50" -> "12.5", "3.00" -> "3"
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  if (out == "-0") out = "0";
  return out;
}

}  // namespace qv::report
