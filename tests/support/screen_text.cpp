/*
 * Joins the model's lines from top to bottom, with no newline after the last.
 */
#include "support/screen_text.h"

namespace qv::testing {

std::string screen_text(const screen::ScreenModel& model) {
  std::string out;
  for (int y = 1; y <= screen::kLines; ++y) {
    out += model.line_text(y);
    if (y < screen::kLines) out.push_back('\n');
  }
  return out;
}

}  // namespace qv::testing
