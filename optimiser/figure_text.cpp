/*
 * Formats a figure through driver::format_statistic and appends exactly one character, the mark or
 * a blank.
 */
#include "optimiser/figure_text.h"

#include <cmath>

#include "driver/statistic_format.h"

namespace qv::optimiser {

std::string marked_figure(const char* format, double value, char mark) {
  std::string text = driver::format_statistic(format, value);
  text.push_back(std::isfinite(value) ? mark : ' ');
  return text;
}

}  // namespace qv::optimiser
