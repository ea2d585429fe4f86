#include "report/screen_figures.h"

#include <cmath>
#include <limits>
#include <utility>

#include "model/figure_format.h"

namespace qv::report {

namespace {
// The text without the blanks that line it up in its screen column, and
// without the sign of a figure that rounds to zero: the screen's "-0.00" is
// "0.00" on the page, where a client would read it as a short position.
std::string page_figure_text(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos &&
      text.find('0') != std::string::npos)
    text.erase(0, 1);
  return text;
}
}  // namespace

std::string screen_figure(const char* format, double value) {
  return page_figure_text(format_statistic(format, value));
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
  return page_figure_text(std::move(text));
}

}  // namespace qv::report
