// A backend for tests: keys come from a queue, each key wait records a
// snapshot of the screen, and nothing really waits.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"

namespace qv::screen {

class ScriptedBackend : public Backend {
 public:
  // Queues the characters of `text` as ordinary keys.
  ScriptedBackend& type(std::string_view text);
  ScriptedBackend& key(Key k);
  ScriptedBackend& enter() { return key(Key::ch(chars::enter)); }

  std::optional<Key> wait_key(const ScreenModel& screen) override;
  void hold(const ScreenModel& screen, int ms) override;
  void beep() override { ++beeps; }
  void finish(const ScreenModel& screen) override;

  // The screen as it stood at each key wait, in order.
  std::vector<ScreenModel> snapshots;
  std::vector<ScreenModel> held;  // screens shown by hold()
  ScreenModel final_screen;
  bool finished = false;
  int beeps = 0;
  std::size_t pending() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace qv::screen
