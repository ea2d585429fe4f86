#include "screens/figure_entry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qv::screens {

namespace {
constexpr int kFigureFieldLength = 5;
constexpr double kFigureLimit = 1000000.0;
}  // namespace

bool figure_in_range(const char* text) {
  // The same conversion as every reader of these fields uses.
  const double value = std::atof(text);
  return std::isfinite(value) && std::fabs(value) < kFigureLimit;
}

void prompt_figure(screen::Screen& io, FigureField& field, int row, int col) {
  FigureField before;
  std::memcpy(before, field, sizeof before);
  for (;;) {
    io.prompt(field, kFigureFieldLength, row, col);
    if (figure_in_range(field)) return;
    std::memcpy(field, before, sizeof field);
    io.message_until_next_key("NUMBER OUT OF RANGE - PLEASE RE-ENTER");
  }
}

}  // namespace qv::screens
