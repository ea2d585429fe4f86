#include "optimiser/three_decimals.h"

#include <cstdio>
#include <cstdlib>

namespace qv::optimiser {

std::string three_decimal_text(double value) {
  const int length = std::snprintf(nullptr, 0, "%6.3f", value);
  if (length <= 0) return "0.000";
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%6.3f", value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

double three_decimal(double value) { return std::atof(three_decimal_text(value).c_str()); }

}  // namespace qv::optimiser
