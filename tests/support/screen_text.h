// A screen's 25 lines as one text, for assertions and failure messages.
#pragma once
#include <string>

#include "screen/screen_model.h"

namespace qv::testing {

// All 25 lines of `model` joined with '\n', code 0 shown as a blank.
std::string screen_text(const screen::ScreenModel& model);

}  // namespace qv::testing
