// The capture file image of a screen as a snapshot shows it, for checking
// alocdump against what was on screen: lines 1 to 24, CR LF after each, with
// the line drawn after the capture (the request to press a key) blank.
#pragma once

#include <string>

#include "screen/screen_model.h"

namespace qv::testing {

inline std::string capture_image(const screen::ScreenModel& shown, int drawn_after_capture) {
  std::string image;
  for (int y = 1; y <= 24; ++y) image += (y == drawn_after_capture ? std::string(80, ' ') : shown.line_text(y)) + "\r\n";
  return image;
}

}  // namespace qv::testing
