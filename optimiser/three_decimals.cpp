/*
 * Wraps the shared three-decimal helpers, giving a figure as text or as its rounded value.
 */
#include "optimiser/three_decimals.h"

#include "model/three_decimal_text.h"

namespace qv::optimiser {

std::string three_decimal_text(double value) {
  std::string text;
  append_three_decimals(text, value, 6);
  return text;
}

double three_decimal(double value) { return three_decimal_value(value); }

}  // namespace qv::optimiser
