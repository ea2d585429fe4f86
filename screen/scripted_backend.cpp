/*
 * Answers each wait with the next queued key, oldest first, and keeps a copy of the screen at
 * every wait, hold and finish.
 */
#include "screen/scripted_backend.h"

namespace qv::screen {

ScriptedBackend& ScriptedBackend::type(std::string_view text) {
  for (char c : text) keys_.push_back(Key::ch(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedBackend& ScriptedBackend::key(Key k) {
  keys_.push_back(k);
  return *this;
}

std::optional<Key> ScriptedBackend::wait_key(const ScreenModel& screen) {
  // Copied before the queue is checked, so a wait that finds no key still adds a snapshot.
  snapshots.push_back(screen);
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void ScriptedBackend::hold(const ScreenModel& screen, int) { held.push_back(screen); }

void ScriptedBackend::finish(const ScreenModel& screen) {
  final_screen = screen;
  finished = true;
}

}  // namespace qv::screen
