// The program's own screen operations, each a thin layer over the toolkit.
#include <cstdio>

#include "screen/screen.h"

#include "model/figure_format.h"

namespace qv::screen {

int Screen::w_gotoxy(int col, int row) {
  wcol = col;
  wrow = row;
  set_crsr(row, col);
  return 0;
}

int Screen::w_write(const char* text) { return tput(wrow, wcol, text); }

int Screen::CLR_SCR() {
  clrscr();
  return 0;
}

int Screen::w_init() {
  clr_scrn("");
  return 0;
}

int Screen::keyin() { return getch(); }

int Screen::tput(int row, int col, const char* text) {
  display(text, row, col, high);
  return 0;
}

int Screen::prompt(char* data, int max_len, int row, int col) {
  set_crsr(row, col);
  accept(data, reverse, max_len);
  return 0;
}

int Screen::fdzput(int y, int x, float dec) {
  // chdec keeps 8 characters: a number whose text is longer, or one that is
  // not finite, shows "N/A" rather than a cut, wrong number.
  char chdec[9];
  std::snprintf(chdec, sizeof chdec, "%s", format_figure("%6.2f", static_cast<double>(dec), 8).c_str());
  display(chdec, y, x, high);
  return 0;
}

}  // namespace qv::screen
