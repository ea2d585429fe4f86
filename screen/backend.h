// Where the screen is shown and keys come from: the real terminal, a byte
// stream on standard input, or a script in tests.
#pragma once

#include <optional>

#include "screen/key.h"
#include "screen/screen_model.h"

namespace qv::screen {

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the screen as it stands (one frame per key wait) and waits for the
  // next key. No value means the input has ended.
  virtual std::optional<Key> wait_key(const ScreenModel& screen) = 0;

  // Shows the screen for about `ms` milliseconds without reading keys.
  virtual void hold(const ScreenModel& screen, int ms) { (void)screen, (void)ms; }
  virtual void beep() {}

  // Called once when the program ends, with the screen it leaves behind.
  virtual void finish(const ScreenModel& screen) { (void)screen; }
};

}  // namespace qv::screen
