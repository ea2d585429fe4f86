// The one 80 x 25 character screen that every kind of output writes into and
// that the screen capture reads back. Positions are console positions: column
// x and line y, both counted from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/screen_size.h"

namespace qv::screen {

using qv::kColumns;
using qv::kLines;

// Display attributes. The first eight are the toolkit's own attribute values;
// `console` is plain console output and `message` the toolkit's message-line
// colour (sign-on, queries and errors on line 25).
enum Attr : std::uint8_t {
  low = 0,
  high = 1,
  reverse = 2,
  blink = 3,
  blank = 4,
  alt_low = 5,
  alt_high = 6,
  alt_reverse = 7,
  console = 8,
  message = 9,
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = console;
  bool operator==(const Cell&) const = default;
};

class ScreenModel {
 public:
  ScreenModel() : id_(next_id()) { clear(); }
  // A copy is a screen of its own: what one writes next never shows in the
  // other's change marks.
  ScreenModel(const ScreenModel& other) : id_(next_id()), cells_(other.cells_), changed_(other.changed_), changes_(other.changes_) {
    cursor_x = other.cursor_x;
    cursor_y = other.cursor_y;
  }
  // Safe on itself without a test of addresses (the fuzz runs stay
  // repeatable: libFuzzer learns from compared values).
  ScreenModel& operator=(const ScreenModel& other) {
    cells_ = other.cells_;
    changes_ = other.changes_;
    changed_ = other.changed_;
    cursor_x = other.cursor_x;
    cursor_y = other.cursor_y;
    id_ = next_id();
    return *this;
  }

  void clear();
  // Cells outside the screen read as a blank and ignore writes. Every
  // output goes through these, so they stay inline.
  Cell at(int x, int y) const {
    if (x < 1 || x > kColumns || y < 1 || y > kLines) return Cell{};
    return cells_[y - 1][x - 1];
  }
  void put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    if (x < 1 || x > kColumns || y < 1 || y > kLines) return;
    Cell& cell = cells_[y - 1][x - 1];
    const Cell wanted{ch, attr};
    if (cell == wanted) return;
    cell = wanted;
    changed_[y - 1] = ++changes_;
  }
  // Moves lines 2..25 up one line and blanks line 25.
  void scroll_up();

  // The character codes of line y, 80 characters, code 0 shown as a blank.
  std::string line_text(int y) const;

  // Change marks, so that whoever shows the screen looks only at the lines
  // written since it last looked: a count that grows with every change of a
  // cell, and for each line its value at the line's last change. `id` tells
  // one screen from another, copies included.
  std::uint64_t id() const { return id_; }
  std::uint64_t line_changed(int y) const { return changed_[y - 1]; }

  int cursor_x = 1;
  int cursor_y = 1;

 private:
  static std::uint64_t next_id() {
    static std::uint64_t last = 0;
    return ++last;
  }
  void all_lines_changed() {
    ++changes_;
    changed_.fill(changes_);
  }

  std::uint64_t id_;
  std::array<std::array<Cell, kColumns>, kLines> cells_{};
  std::array<std::uint64_t, kLines> changed_{};
  std::uint64_t changes_ = 0;
};

}  // namespace qv::screen
