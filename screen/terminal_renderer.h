// Draws the 80 x 25 screen on a terminal: keeps a copy of what the terminal
// shows and sends only what changed, the short way, then puts the terminal
// cursor at the screen's cursor. The screen sits at the terminal's top-left;
// never on the alternate screen, so what is drawn last stays visible after
// the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/cursor_moves.h"
#include "screen/screen_model.h"
#include "screen/terminal_caps.h"

namespace qv::screen {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(const TerminalCaps& caps);

  const TerminalCaps& caps() const { return caps_; }

  // The terminal's size in columns and lines; the part of the screen beyond
  // it is not drawn. A different size repaints everything at the next frame.
  void set_size(int columns, int lines);

  // Forgets what the terminal shows: the next frame clears it and draws
  // every cell.
  void invalidate() { valid_ = false; }

  // The bytes that bring the terminal from what it shows to `screen`, with
  // the cursor at the screen's cursor. Empty when nothing changed. Only the
  // lines written since the last frame of the same screen are looked at. The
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
  using Line = std::array<Shown, kColumns>;
  // Where the terminal's cursor stands (x 0: not known) and the attribute
  // it draws in.
  struct Pen {
    int x = 1, y = 1;
    std::uint8_t attr = console;
  };

  using Screenful = std::array<Line, kLines>;
  // What a frame sends for the lines it looks at, and what the terminal
  // then shows, where its cursor then stands, and whether the cursor was
  // hidden meanwhile.
  struct Drawing {
    Screenful shown;
    Pen pen;
    std::string bytes;
    bool away;
  };

  Shown wanted(const Cell& cell) const;
  // Draws the lines `look` names, from a terminal that shows `shown` with
  // its cursor at `pen`.
  Drawing draw(const ScreenModel& screen, const std::array<bool, kLines>& look, const Screenful& shown, Pen pen);
  // Whether writing cell (x, y) would scroll the terminal.
  bool scrolls(int x, int y) const;
  // Whether the attribute looks as the terminal's normal one, in which an
  // erase to the end of the line leaves its blanks.
  bool erases_as(std::uint8_t attr) const { return caps_.attribute[attr] == caps_.reset; }

  // Brings line y from `have` to `want`, from the pen, into `out`.
  void draw_line(int y, const Line& want, Line& have, Pen& pen, std::string& out);
  // Takes the cursor to (x, y): by the cheapest move, or by writing again
  // the cells it passes on its own line.
  void reach(int x, int y, const Line& have, Pen& pen, std::string& out);
  // Writes the cells from column `from` on that differ, each reached the
  // cheapest way.
  void write_changed(int y, int from, const Line& want, Line& have, Pen& pen, std::string& out);
  // Like write_changed, but blanks the line from column `from` with an erase
  // to its end, the cells from `from` on being blanks in attribute `attr`.
  void erase_from(int y, int from, std::uint8_t attr, Line& have, Pen& pen, std::string& out);
  void set_attr(std::uint8_t attr, Pen& pen, std::string& out) const;

  TerminalCaps caps_;
  CursorMoves moves_;
  std::array<std::string, 256> glyphs_;  // the bytes that show each character code
  int columns_ = kColumns;  // how much of the screen the terminal can show
  int lines_ = kLines;
  int terminal_columns_ = kColumns;  // the terminal's own size
  int terminal_lines_ = kLines;
  bool valid_ = false;
  Screenful shown_{};
  Pen pen_;
  // The screen last drawn and, per line, its change mark then.
  std::uint64_t screen_id_ = 0;
  std::array<std::uint64_t, kLines> seen_{};
};

}  // namespace qv::screen
