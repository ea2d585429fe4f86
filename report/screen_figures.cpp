#include "report/screen_figures.h"

#include <cmath>
#include <limits>
#include <utility>

#include "model/figure_format.h"

namespace qv::report {

namespace {
std::string without_leading_blanks(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}
}  // namespace

std::string screen_figure(const char* format, double value) {
  return without_leading_blanks(format_statistic(format, value));
}

std::string marked_screen_figure(const char* format, double value, char mark) {
  std::string text = screen_figure(format, value);
  if (std::isfinite(value)) text.push_back(mark);
  return text;
}

std::string weight_figure(double percent) {
  // The screen hands the weight over as a float and shows at most 8
  // characters of it. A figure beyond the float range keeps its own value
  // (narrowing it would not be defined).
  const bool fits_float = std::fabs(percent) <= std::numeric_limits<float>::max();
  const double shown = fits_float ? static_cast<double>(static_cast<float>(percent)) : percent;
  std::string text = format_statistic("%6.2f", shown);
  if (text.size() > 8) text.resize(8);
  return without_leading_blanks(std::move(text));
}

}  // namespace qv::report
