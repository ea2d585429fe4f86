// The console over the cell model: plain output at the screen cursor, key
// reads without echo and reading cells back, in console coordinates (column
// x, line y, both from 1). Keys come from a Backend.
//
// Underneath, the few primitives every screen operation is made of: text
// into cells, the cursor placed, a line kept and put back, the next key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/backend.h"
#include "screen/key.h"
#include "screen/position.h"
#include "screen/screen_model.h"

namespace qv::screen {

class Console {
 public:
  explicit Console(Backend& backend) : backend_(backend) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }

  // Blanks all 25 lines and puts the cursor at (1, 1): the screen's one clear.
  void clrscr();
  void gotoxy(int x, int y);
  int wherex() const { return model_.cursor_x; }
  int wherey() const { return model_.cursor_y; }
  // Formatted output at the cursor: newline goes to column 1 of the next
  // line, a tab to the column after the next multiple of 8, and output past
  // line 25 scrolls the screen up.
  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Waits for one key without echo and returns its character code; a
  // special key gives 0. A key press is taken whole: the second code of a
  // special key is dropped, so it can never answer the next wait by itself.
  int getch();
  int gettext(int left, int top, int right, int bottom, std::uint8_t* buffer) const;

  // Ends the process through the runner with `status` (no screen changes).
  [[noreturn]] void exit_program(int status, std::string diagnostic = {});

 protected:
  using Line = std::array<Cell, kColumns>;

  // Writes `text` from `at` on along its line, without moving the cursor;
  // what falls beyond column 80 is not shown.
  void write(Pos at, std::string_view text, Attr attribute);
  void place_cursor(Pos at) {
    model_.cursor_x = at.x;
    model_.cursor_y = at.y;
  }
  Pos cursor() const { return Pos{model_.cursor_x, model_.cursor_y}; }
  // Line y as it stands, to put back later; line y blanked.
  Line line(int y) const;
  void put_line(int y, const Line& cells);
  void blank_line(int y);
  // One key from the backend; ends the program when the input has ended.
  Key next_key();

  Backend& backend_;
  ScreenModel model_;

 private:
  void put_char_at_cursor(std::uint8_t c);
};

}  // namespace qv::screen
