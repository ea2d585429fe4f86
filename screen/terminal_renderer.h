// Draws the 80 x 25 screen on a terminal: keeps a copy of what the terminal
// shows and sends only the cells that changed, then puts the terminal cursor
// at the screen's cursor. The screen sits at the terminal's top-left; never on
// the alternate screen, so what is drawn last stays visible after the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "screen/screen_model.h"

namespace qv::screen {

// The control strings the renderer sends, read once from terminfo (or fixed
// ANSI strings for a terminal terminfo does not know).
class TerminalCaps {
 public:
  // From the terminal set up by setupterm(); padding already applied.
  static TerminalCaps from_terminfo();
  // ANSI/ECMA-48 strings; `colours` 0 gives bold and reverse video only.
  static TerminalCaps ansi(int colours);

  // Moves the cursor to screen line `line`, column `column`, both from 1.
  std::string move_to(int line, int column) const;

  std::string clear_screen;  // blanks the terminal, cursor at the top-left
  std::string reset;         // normal attributes
  std::string hide_cursor;
  std::string show_cursor;
  // For each display attribute: `reset` followed by what gives its look.
  std::array<std::string, 10> attribute;
  // Writing the bottom-right cell scrolls the terminal (auto margins without
  // the wrap glitch that holds the cursor back).
  bool bottom_right_scrolls = false;

 private:
  bool terminfo_cup_ = false;  // cursor addressing from terminfo, else ANSI
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalCaps caps) : caps_(std::move(caps)) {}

  const TerminalCaps& caps() const { return caps_; }

  // The terminal's size in columns and lines; the part of the screen beyond
  // it is not drawn.
  void set_size(int columns, int lines);

  // Forgets what the terminal shows: the next frame clears it and draws
  // every cell.
  void invalidate() { valid_ = false; }

  // The bytes that bring the terminal from what it shows to `screen`, with
  // the cursor at the screen's cursor. Empty when nothing changed. The
  // terminal is left in the attribute of the cell under the cursor, which the
  // next frame takes as its starting point: whoever else writes to the
  // terminal must reset its attributes and invalidate() the renderer.
  std::string frame(const ScreenModel& screen);

 private:
  struct Shown {
    std::uint8_t ch = ' ';
    std::uint8_t attr = console;
    bool operator==(const Shown&) const = default;
  };

  TerminalCaps caps_;
  int columns_ = kColumns;  // how much of the screen the terminal can show
  int lines_ = kLines;
  int terminal_columns_ = kColumns;  // the terminal's own size
  int terminal_lines_ = kLines;
  bool valid_ = false;
  std::array<std::array<Shown, kColumns>, kLines> shown_{};
  int cursor_x_ = 0, cursor_y_ = 0;  // where the terminal cursor is; 0 when unknown
  std::uint8_t attr_ = console;       // the attribute the terminal draws in now
};

}  // namespace qv::screen
