// The program's own screen operations, each a thin layer over the window
// toolkit, which sits over the console, which writes into the one 80 x 25
// cell model.
#pragma once

#include "screen/toolkit.h"

namespace qv::screen {

class Screen : public Toolkit {
 public:
  using Toolkit::Toolkit;

  int w_gotoxy(int col, int row);
  int w_write(const char* text);
  int CLR_SCR();
  int w_init();
  int keyin();
  int tput(int row, int col, const char* text);
  int prompt(char* data, int max_len, int row, int col);
  int fdzput(int y, int x, float dec);

  // Where w_gotoxy last put the cursor, for w_write (toolkit coordinates).
  int wrow = 0;
  int wcol = 0;
};

}  // namespace qv::screen
