// What field entry shows besides the field: the status line (on Esc) and
// the help window (on F1).
#include <cstdio>
#include <cstring>
#include <vector>

#include "screen/toolkit.h"

namespace qv::screen {

namespace {
constexpr int kStatusLine = 1;
}

void Toolkit::show_status_line(bool inserting) {
  char line[kColumns + 1];
  std::snprintf(line, sizeof line, "%-80s",
                inserting ? " Field entry: INSERT      F1 Help   F2 Start value   Ins Overwrite   ALT-X End"
                          : " Field entry: OVERWRITE   F1 Help   F2 Start value   Ins Insert      ALT-X End");
  put_text(1, kStatusLine, line, reverse);
}

void Toolkit::show_help_window() {
  static const char* const kHelp[] = {
      "+--------------------- Field entry help ---------------------+",
      "|  Type to replace the value shown; Enter alone keeps it.    |",
      "|  Left / Right      move one position                       |",
      "|  Tab / Shift-Tab   move four positions                     |",
      "|  Backspace         delete the character before the cursor  |",
      "|  Del               delete the character under the cursor   |",
      "|  Ctrl-Backspace    blank the field  (also Ctrl-U)          |",
      "|  Ins               switch between insert and overwrite     |",
      "|  F2                show the value the field started with   |",
      "|  Enter, Up, Down, PgUp, PgDn, Home, End, F10  finish       |",
      "|  Ctrl-Enter        leave the field unchanged  (Ctrl-J)     |",
      "|  ALT-X             end the program  (Esc x)                |",
      "+------------------ press any key to go on ------------------+",
  };
  constexpr int kTop = 6, kLeft = 10;
  const int rows = static_cast<int>(sizeof kHelp / sizeof kHelp[0]);
  const int width = static_cast<int>(std::strlen(kHelp[0]));
  // Keep what the window covers, cell by cell, to put it back afterwards.
  std::vector<Cell> covered;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) covered.push_back(model_.at(kLeft + x, kTop + y));
  const int cursor_x = model_.cursor_x, cursor_y = model_.cursor_y;
  for (int y = 0; y < rows; ++y) put_text(kLeft, kTop + y, kHelp[y], reverse);
  (void)toolkit_key();
  std::size_t i = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x, ++i) model_.put(kLeft + x, kTop + y, covered[i].ch, covered[i].attr);
  model_.cursor_x = cursor_x;
  model_.cursor_y = cursor_y;
}

}  // namespace qv::screen
