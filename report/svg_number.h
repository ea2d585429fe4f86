// Coordinates and lengths written into the page's drawings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::report {

// The text of a coordinate, `value` with at most two decimals ("12.5", "-3",
// "0.25"), held in place: a drawing writes hundreds of them into its page,
// none needing a string of its own. Only finite values are drawn; anything
// else is written as 0 so that no drawing ever holds "nan" or "inf".
class SvgNumber {
 public:
  explicit SvgNumber(double value);
  operator std::string_view() const { return {text_, size_}; }

 private:
  char text_[24];
  std::size_t size_;
};

// The same text as a string.
std::string svg_number(double value);

}  // namespace qv::report
