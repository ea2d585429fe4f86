// The console over the cell model: plain output at the screen cursor, key
// reads without echo and reading cells back, in console coordinates (column
// x, line y, both from 1). Keys come from a Backend.
#pragma once

#include <cstdint>
#include <string>

#include "screen/backend.h"
#include "screen/key.h"
#include "screen/screen_model.h"

namespace qv::screen {

class Console {
 public:
  explicit Console(Backend& backend) : backend_(backend) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }
  Backend& backend() { return backend_; }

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
  // One key from the backend; ends the program when the input has ended.
  Key next_key();
  // Writes `text` from (x, y) on, without moving the cursor.
  void put_text(int x, int y, const std::string& text, Attr attribute);

  Backend& backend_;
  ScreenModel model_;

 private:
  void put_char_at_cursor(std::uint8_t c);
};

}  // namespace qv::screen
