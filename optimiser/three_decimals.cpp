#include "optimiser/three_decimals.h"

#include <cstdio>
#include <cstdlib>

namespace qv::optimiser {

std::string three_decimal_text(double value) {
  char usual[32];
  const int length = std::snprintf(usual, sizeof usual, "%6.3f", value);
  if (length <= 0) return "0.000";
  if (length < static_cast<int>(sizeof usual)) return std::string(usual, static_cast<std::size_t>(length));
  // A huge value from a damaged file: "%6.3f" writes every integer digit.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%6.3f", value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

double three_decimal(double value) { return std::atof(three_decimal_text(value).c_str()); }

}  // namespace qv::optimiser
