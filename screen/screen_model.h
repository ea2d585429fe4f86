// The one 80 x 25 character screen that every kind of output writes into and
// that the screen capture reads back. Positions are console positions: column
// x and line y, both counted from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv::screen {

constexpr int kColumns = 80;
constexpr int kLines = 25;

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
  ScreenModel() { clear(); }

  void clear();
  // Cells outside the screen read as a blank and ignore writes. Every
  // output goes through these, so they stay inline.
  Cell at(int x, int y) const {
    if (x < 1 || x > kColumns || y < 1 || y > kLines) return Cell{};
    return cells_[y - 1][x - 1];
  }
  void put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    if (x < 1 || x > kColumns || y < 1 || y > kLines) return;
    cells_[y - 1][x - 1] = Cell{ch, attr};
  }
  // Moves lines 2..25 up one line and blanks line 25.
  void scroll_up();

  // The character codes of line y, 80 characters, code 0 shown as a blank.
  std::string line_text(int y) const;
  // All 25 lines joined with '\n', for test assertions and failure messages.
  std::string text() const;

  int cursor_x = 1;
  int cursor_y = 1;

 private:
  std::array<std::array<Cell, kColumns>, kLines> cells_{};
};

}  // namespace qv::screen
