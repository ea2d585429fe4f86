// A started screen on a scripted keyboard, for driving the screen layer in
// process: queue keys on `keys`, call the operation, read `io.model()`.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screen/program_end.h"
#include "screen/screen.h"
#include "screen/scripted_backend.h"

namespace qv::testing {

struct ScreenSession {
  ScreenSession() { io.w_init(); }

  // Runs `step`; the ProgramEnd it ends with, or nothing if it returned.
  std::optional<screen::ProgramEnd> run(const std::function<void()>& step) {
    try {
      step();
    } catch (const screen::ProgramEnd& end) {
      return end;
    }
    return std::nullopt;
  }

  // `count` characters of line `y` from column `x`.
  std::string text_at(int x, int y, int count) const {
    return io.model().line_text(y).substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(count));
  }

  screen::ScriptedBackend keys;
  screen::Screen io{keys};
};

}  // namespace qv::testing
