// What field entry shows besides the field: the status line (on Esc) and
// the help window (on F1).
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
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
  write(Pos{1, kStatusLine}, line, reverse);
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
  };
  static const char* const kDivider = "|------------------------------------------------------------|";
  static const char* const kBottom = "+------------------ press any key to go on ------------------+";
  std::vector<std::string> rows(std::begin(kHelp), std::end(kHelp));
  // The field's own lines, framed like the rest, below a divider.
  const std::size_t extra = std::min(field_help_.size(), static_cast<std::size_t>(kFieldHelpLines));
  if (extra > 0) rows.push_back(kDivider);
  for (std::size_t i = 0; i < extra; ++i) {
    std::string text = field_help_[i].substr(0, kFieldHelpWidth);
    text.resize(kFieldHelpWidth, ' ');
    rows.push_back("|  " + text + "|");
  }
  rows.push_back(kBottom);

  constexpr int kLeft = 10, kUsualTop = 6, kLowestLine = 24;
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  // A taller window moves up so that it ends on line 24 at the lowest.
  const int top = std::min(kUsualTop, kLowestLine - height + 1);
  // Keep what the window covers, cell by cell, to put it back afterwards.
  std::vector<Cell> covered;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) covered.push_back(model_.at(kLeft + x, top + y));
  const Pos was = cursor();
  for (int y = 0; y < height; ++y) write(Pos{kLeft, top + y}, rows[static_cast<std::size_t>(y)], reverse);
  (void)toolkit_key();
  std::size_t i = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, ++i) model_.put(kLeft + x, top + y, covered[i].ch, covered[i].attr);
  place_cursor(was);
}

}  // namespace qv::screen
