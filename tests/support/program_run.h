// Runs the whole program in-process on a key script and keeps what it showed.
#pragma once

#include <string>
#include <string_view>

#include "screen/scripted_backend.h"

namespace qv::testing {

struct ProgramRun {
  screen::ScriptedBackend keys;
  bool long_only = false;  // as the command line's --long-only
  bool settings_option = false;  // as the command line's --settings
  int status = -1;

  // Runs the program until it ends (or the script runs out: status 1).
  ProgramRun& run();

  // The first snapshot at or after `from` whose screen contains `text`, or -1.
  int find(std::string_view text, int from = 0) const;
  // Line y (1..25) of snapshot i.
  std::string line(int i, int y) const;
  const screen::ScreenModel& at(int i) const { return keys.snapshots.at(static_cast<std::size_t>(i)); }
  const screen::ScreenModel& last() const { return keys.snapshots.back(); }
};

}  // namespace qv::testing
