#include "model/figure_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

std::string format_statistic(const char* format, double value) {
  if (!std::isfinite(value)) {
    // The width is the number right after the "%".
    const int width = std::atoi(format + 1);
    char text[32];
    std::snprintf(text, sizeof text, "%*s", width, "N/A");
    return text;
  }
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string marked_figure(const char* format, double value, char mark) {
  std::string text = format_statistic(format, value);
  text.push_back(std::isfinite(value) ? mark : ' ');
  return text;
}

}  // namespace qv
