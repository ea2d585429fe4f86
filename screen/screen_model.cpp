/*
 * Clearing and scrolling write the cells directly, bypassing put(), so each ends by marking all 25
 * lines changed under one new count.
 */
#include "screen/screen_model.h"

namespace qv::screen {

void ScreenModel::clear() {
  const Cell blank{};
  for (auto& line : cells_) line.fill(blank);
  all_lines_changed();
}

void ScreenModel::scroll_up() {
  // Runs top down, so each line is copied before it is overwritten.
  for (int y = 1; y < kLines; ++y) cells_[y - 1] = cells_[y];
  cells_[kLines - 1].fill(Cell{});
  all_lines_changed();
}

std::string ScreenModel::line_text(int y) const {
  std::string out;
  out.reserve(kColumns);
  for (int x = 1; x <= kColumns; ++x) {
    std::uint8_t c = at(x, y).ch;
    out.push_back(c == 0 ? ' ' : static_cast<char>(c));
  }
  return out;
}

}  // namespace qv::screen
