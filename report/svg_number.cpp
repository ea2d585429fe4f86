#include "report/svg_number.h"

#include <charconv>
#include <cmath>

namespace qv::report {

SvgNumber::SvgNumber(double value) {
  // Beyond this a drawing coordinate means nothing, and the text stays short.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) value = 0;
  // A whole number's text is that of its integer: the digits "%.2f" writes
  // before ".00", for a fraction of the work. Drawings have many (their
  // frames, evenly spaced ticks).
  if (value == std::trunc(value)) {
    size_ = static_cast<std::size_t>(std::to_chars(text_, text_ + sizeof text_, static_cast<long long>(value)).ptr - text_);
    return;
  }
  // The correctly rounded two-decimal text ("%.2f"), then its shortest form:
  // "12.50" -> "12.5", "3.00" -> "3", "-0.00" -> "0".
  char* end = std::to_chars(text_, text_ + sizeof text_, value, std::chars_format::fixed, 2).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  if (end - text_ == 2 && text_[0] == '-' && text_[1] == '0') {
    text_[0] = '0';
    end = text_ + 1;
  }
  size_ = static_cast<std::size_t>(end - text_);
}

std::string svg_number(double value) { return std::string(SvgNumber(value)); }

}  // namespace qv::report
