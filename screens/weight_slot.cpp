#include "screens/weight_slot.h"

#include <string>

#include "model/figure_format.h"
#include "model/figure_slot.h"

namespace qv::screens {

void put_weight(screen::Screen& io, int row, int col, float weight) {
  // fdzput's own text: "%6.2f", or "N/A" past 8 characters.
  const std::string text = format_figure("%6.2f", static_cast<double>(weight), 8);
  if (text.size() <= kPortfolioSlot) {
    io.fdzput(row, col, weight);
    return;
  }
  io.tput(row, col, slot_figure(text).c_str());
}

}  // namespace qv::screens
