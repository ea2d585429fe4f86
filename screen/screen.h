// The screen layer: console operations (console coordinates: column x, line
// y), the window toolkit (toolkit coordinates: row r is screen line r + 1),
// and the small set of screen operations built over the toolkit. All of them
// write into one ScreenModel; keys come from a Backend.
#pragma once

#include <cstdint>
#include <string>

#include "screen/backend.h"
#include "screen/key.h"
#include "screen/screen_model.h"

namespace qv::screen {

// Wraps a toolkit position into rows 1..23 and columns 1..80: the column
// first (moving to the next or previous row), then the row.
void wrap_toolkit_position(int& row, int& col);

class Screen {
 public:
  explicit Screen(Backend& backend) : backend_(backend) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }
  Backend& backend() { return backend_; }

  // ---- console operations ----
  void clrscr();
  void gotoxy(int x, int y);
  int wherex() const { return model_.cursor_x; }
  int wherey() const { return model_.cursor_y; }
  // Formatted output at the cursor: newline goes to column 1 of the next
  // line, a tab to the column after the next multiple of 8, and output past
  // line 25 scrolls the screen up.
  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Waits for one key without echo; a special key gives 0, then its second
  // code on the next call.
  int getch();
  int gettext(int left, int top, int right, int bottom, std::uint8_t* buffer) const;

  // ---- window toolkit ----
  unsigned char CLR_TONE = 0;  // 0: one-line sign-on at start-up
  int xgoodbye = 0;            // 1: the program ends knowingly

  void clr_scrn(const char* title);
  void set_crsr(int row, int col);
  void display(const char* text, int row, int col, Attr attribute);
  int accept(char* data, int justify, Attr attribute, int length, int decimals);
  void read_kb();
  int grabchar();
  // Ends the program at once: closing message on line 25, exit status.
  [[noreturn]] void goodbye(int status);
  int toolkit_row() const { return tk_row_; }
  int toolkit_col() const { return tk_col_; }

  // ---- screen operations over the toolkit ----
  int wrow = 0;
  int wcol = 0;
  int w_gotoxy(int col, int row);
  int w_write(const char* text, int style);
  int CLR_SCR();
  int w_init();
  int keyin();
  int border(int a, int b, int c, int d, int e);
  int tput(int row, int col, const char* text);
  int prompt(char* data, int max_len, int row, int col);
  int fdzput(int y, int x, float dec);

  // Ends the process through the runner with `status` (no screen changes).
  [[noreturn]] void exit_program(int status, std::string diagnostic = {});
  // What the exit hook does when the program ends without the orderly flag.
  void run_exit_hook();

 private:
  // One key from the backend; ends the program when the input has ended.
  Key next_key();
  // A toolkit key wait: ALT-X (or 0,0) asks whether to end the program.
  Key toolkit_key();
  void alt_x_query();
  void show_help_window();
  void show_status_line(bool inserting);
  void put_text(int x, int y, const std::string& text, Attr attribute);
  void put_char_at_cursor(std::uint8_t c);

  Backend& backend_;
  ScreenModel model_;
  int tk_row_ = 1;
  int tk_col_ = 1;
  int pending_scan_ = -1;  // second code of a special key not yet returned by getch
};

}  // namespace qv::screen
