#include "screen/terminal_renderer.h"

#include <algorithm>
#include <cstdio>

#include "screen/cp437.h"
#include "screen/terminal_terminfo.h"

namespace qv::screen {

namespace {

// Where the attribute looks come from, so terminfo and ANSI share one table.
struct Looks {
  std::string bold, reverse;
  std::string fg[16], bg[8];
  bool colour = false, bright = false;
};

void fill_attributes(TerminalCaps& caps, const Looks& looks) {
  const std::string& r = caps.reset;
  for (auto& a : caps.attribute) a = r;
  if (looks.colour) {
    const std::string bright_green = looks.bright ? looks.fg[10] : looks.fg[2] + looks.bold;
    const std::string bright_white = looks.bright ? looks.fg[15] : looks.fg[7] + looks.bold;
    caps.attribute[low] = r + looks.fg[2] + looks.bg[0];
    caps.attribute[high] = r + bright_green + looks.bg[0];
    caps.attribute[reverse] = r + looks.fg[0] + looks.bg[2];
    caps.attribute[message] = r + bright_white + looks.bg[1];
  } else {
    caps.attribute[high] = r + looks.bold;
    caps.attribute[reverse] = r + looks.reverse;
    caps.attribute[message] = r + looks.reverse;
  }
  // The toolkit's other attributes look like their plain counterparts;
  // blink does not blink and blank shows blanks (the renderer sees to that).
  caps.attribute[blink] = caps.attribute[high];
  caps.attribute[blank] = caps.attribute[low];
  caps.attribute[alt_low] = caps.attribute[low];
  caps.attribute[alt_high] = caps.attribute[high];
  caps.attribute[alt_reverse] = caps.attribute[reverse];
}

}  // namespace

TerminalCaps TerminalCaps::from_terminfo() {
  TerminalCaps caps;
  caps.terminfo_cup_ = terminfo::string("cup").has_value();
  caps.clear_screen = terminfo::string("clear").value_or("\033[H\033[2J");
  caps.reset = terminfo::string("sgr0").value_or("\033[m");
  caps.hide_cursor = terminfo::string("civis").value_or("");
  caps.show_cursor = terminfo::string("cnorm").value_or("");

  Looks looks;
  looks.bold = terminfo::string("bold").value_or("");
  looks.reverse = terminfo::string("rev").value_or("");
  const int colours = terminfo::number("colors");
  looks.colour = colours >= 8 && terminfo::string("setaf") && terminfo::string("setab");
  looks.bright = colours >= 16;
  if (looks.colour) {
    for (int c = 0; c < (looks.bright ? 16 : 8); ++c) looks.fg[c] = terminfo::with_params("setaf", c).value_or("");
    for (int c = 0; c < 8; ++c) looks.bg[c] = terminfo::with_params("setab", c).value_or("");
  }
  fill_attributes(caps, looks);
  caps.bottom_right_scrolls = terminfo::flag("am") && !terminfo::flag("xenl");
  return caps;
}

TerminalCaps TerminalCaps::ansi(int colours) {
  TerminalCaps caps;
  caps.clear_screen = "\033[H\033[2J";
  caps.reset = "\033[0m";
  caps.hide_cursor = "\033[?25l";
  caps.show_cursor = "\033[?25h";
  Looks looks;
  looks.bold = "\033[1m";
  looks.reverse = "\033[7m";
  looks.colour = colours >= 8;
  looks.bright = colours >= 16;
  for (int c = 0; c < 8; ++c) {
    looks.fg[c] = "\033[3" + std::to_string(c) + "m";
    looks.fg[c + 8] = "\033[9" + std::to_string(c) + "m";
    looks.bg[c] = "\033[4" + std::to_string(c) + "m";
  }
  fill_attributes(caps, looks);
  return caps;
}

std::string TerminalCaps::move_to(int line, int column) const {
  if (terminfo_cup_) {
    if (auto move = terminfo::with_params("cup", line - 1, column - 1)) return *move;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "\033[%d;%dH", line, column);
  return buf;
}

void TerminalRenderer::set_size(int columns, int lines) {
  const int c = std::clamp(columns, 0, kColumns), l = std::clamp(lines, 0, kLines);
  if (c != columns_ || l != lines_ || columns != terminal_columns_ || lines != terminal_lines_) valid_ = false;
  columns_ = c;
  lines_ = l;
  terminal_columns_ = columns;
  terminal_lines_ = lines;
}

std::string TerminalRenderer::frame(const ScreenModel& screen) {
  std::string out;
  if (!valid_) {
    out += caps_.reset + caps_.clear_screen;
    for (auto& row : shown_) row.fill(Shown{});
    cursor_x_ = cursor_y_ = 1;
    attr_ = console;
    valid_ = true;
  }
  // The cells are drawn into `cells`; the cursor is hidden around them only
  // when drawing has to move it about, so that it is not seen jumping.
  std::string cells;
  bool drew = false, moved = false;
  for (int y = 1; y <= lines_; ++y) {
    for (int x = 1; x <= columns_; ++x) {
      const Cell cell = screen.at(x, y);
      Shown want{cell.ch, cell.attr < caps_.attribute.size() ? cell.attr : std::uint8_t{console}};
      if (want.ch == 0 || want.attr == blank) want.ch = ' ';
      Shown& have = shown_[y - 1][x - 1];
      if (want == have) continue;
      if (x == terminal_columns_ && y == terminal_lines_ && caps_.bottom_right_scrolls) continue;
      drew = true;
      if (cursor_x_ != x || cursor_y_ != y) {
        cells += caps_.move_to(y, x);
        moved = true;
      }
      if (attr_ != want.attr) {
        cells += caps_.attribute[want.attr];
        attr_ = want.attr;
      }
      cp437::append_glyph(cells, want.ch);
      have = want;
      // Past the terminal's last column it may wrap or hold the cursor back.
      cursor_x_ = x < terminal_columns_ ? x + 1 : 0;
      cursor_y_ = x < terminal_columns_ ? y : 0;
    }
  }
  const int want_x = std::clamp(screen.cursor_x, 1, std::max(columns_, 1));
  const int want_y = std::clamp(screen.cursor_y, 1, std::max(lines_, 1));
  // The frame leaves the terminal in the attribute of the cell under the
  // cursor: a key typed into a field then draws its character alone. Between
  // frames nothing else writes to the terminal without resetting it and
  // invalidating this copy.
  if (drew && want_x <= kColumns && want_y <= kLines) {
    const std::uint8_t under = shown_[want_y - 1][want_x - 1].attr;
    if (attr_ != under) {
      cells += caps_.attribute[under];
      attr_ = under;
    }
  }
  if (moved) out += caps_.hide_cursor;
  out += cells;
  if (cursor_x_ != want_x || cursor_y_ != want_y) out += caps_.move_to(want_y, want_x);
  if (moved) out += caps_.show_cursor;
  cursor_x_ = want_x;
  cursor_y_ = want_y;
  return out;
}

}  // namespace qv::screen
