// The control strings a terminal is driven with, read once from terminfo (or
// fixed ANSI strings for a terminal terminfo does not know).
#pragma once

#include <array>
#include <string>

namespace qv::screen {

class TerminalCaps {
 public:
  // From the terminal set up by terminfo::setup(); padding already applied.
  static TerminalCaps from_terminfo();
  // ANSI/ECMA-48 strings; `colours` 0 gives bold and reverse video only.
  static TerminalCaps ansi(int colours);

  // Moves the cursor to screen line `line`, column `column`, both from 1.
  std::string move_to(int line, int column) const { return apply(cup, line - 1, column - 1); }
  // A capability with parameters applied to them, padding applied; empty
  // when the capability is absent.
  static std::string apply(const std::string& capability, int p1, int p2 = 0);

  std::string clear_screen;  // blanks the terminal, cursor at the top-left
  std::string reset;         // normal attributes
  std::string hide_cursor;
  std::string show_cursor;
  // For each display attribute: `reset` followed by what gives its look.
  std::array<std::string, 10> attribute;
  // Looks that set the foreground and background colour and nothing else:
  // from one to another the reset is not needed.
  std::array<bool, 10> colours_only{};
  // Writing the bottom-right cell scrolls the terminal (auto margins without
  // the wrap glitch that holds the cursor back).
  bool bottom_right_scrolls = false;

  // Blanks from the cursor to the end of its line; empty when the terminal
  // has no such control.
  std::string erase_line;

  // Cursor motions without parameters, padding applied; each empty when the
  // terminal lacks it.
  std::string carriage_return;  // to column 1 of the line
  std::string home;             // to line 1, column 1
  std::string right1, left1, down1, up1;

  // Cursor motions with parameters, as terminfo parameter strings for
  // apply(); each empty when the terminal lacks it. `cup` is always there.
  std::string cup;          // line and column, from 0
  std::string column;       // column, from 0
  std::string line;         // line, from 0
  std::string right, left;  // by a count of columns
  std::string down, up;     // by a count of lines
};

}  // namespace qv::screen
