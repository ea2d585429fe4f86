// The three statistics screens: the table, the covariance matrix and the
// correlation matrix, each captured when complete.
#include <cmath>
#include <functional>

#include "driver/program.h"
#include "driver/statistic_format.h"
#include "screen/orderly_exit.h"

namespace qv::driver {

namespace {

// The lower triangle of a symmetric matrix: one block of five columns, and a
// second block below it for investments 6 to 10.
void matrix_layout(Program& pg, const std::function<void(int c, int r)>& show_value) {
  auto& io = pg.io;
  const auto& ws = pg.ws;
  // The columns start at 25, 35, 45, 55 and 65. tput takes the row first, w_gotoxy the column
  // first.
  for (int c = 1; c <= 5; ++c) io.tput(1, c * 10 + 15, ws.varnam[c]);
  for (int r = 1; r <= ws.vbls; ++r) {
    io.tput(r + 1, 1, ws.varnam[r]);
    // c <= r keeps the diagonal and what lies below it: row 3 shows columns 1 to 3.
    for (int c = 1; c <= 5 && c <= r; ++c) {
      io.w_gotoxy(c * 10 + 15, r + 1);
      show_value(c, r);
    }
  }
  if (ws.vbls < 6) return;
  // Column 6 starts at 25 again. With ten investments the first block ends on row 11, these
  // headings take row 12 and the values rows 13 to 22, which leaves row 23 for the prompt.
  for (int c = 6; c <= 10; ++c) io.tput(ws.vbls + 2, c * 10 - 35, ws.varnam[c]);
  for (int r = 1; r <= ws.vbls; ++r) {
    io.tput(ws.vbls + 2 + r, 1, ws.varnam[r]);
    // Rows 1 to 5 show only their name here, since c starts at 6.
    for (int c = 6; c <= 10 && c <= r; ++c) {
      io.w_gotoxy(c * 10 - 35, ws.vbls + 2 + r);
      show_value(c, r);
    }
  }
}

void show_at(Program& pg, int col, int row, const char* format, double value) {
  pg.io.w_gotoxy(col, row);
  // The figure is already text, possibly "N/A", so it is printed through "%s".
  pg.io.printf("%s", format_statistic(format, value).c_str());
}

void statistics_table(Program& pg) {
  auto& io = pg.io;
  const auto& ws = pg.ws;
  io.clrscr();
  io.tput(5, 5, "NAME");
  io.tput(5, 15, "AVG. RETURN");
  io.tput(5, 30, "STD. DEV.");
  io.tput(5, 45, "BETA");
  io.tput(5, 60, "ALPHA");
  // Ten investments fill rows 8 to 17, clear of the two reference rows at 21 and 22.
  for (int k = 1; k <= ws.vbls; ++k) {
    io.w_gotoxy(5, k + 7);
    io.printf("%s", ws.varnam[k]);
    show_at(pg, 15, k + 7, "%8.2f", ws.avgdat[k] * 100.0);
    // The diagonal of covdat holds the variance: 0.04 has the root 0.2 and shows as 20.00 percent.
    show_at(pg, 30, k + 7, "%8.2f", std::sqrt(static_cast<double>(ws.covdat[k][k])) * 100.0);
    show_at(pg, 45, k + 7, "%8.2f", ws.beta[k]);
    show_at(pg, 60, k + 7, "%8.2f", ws.alpha[k] * 100.0);
  }
  io.w_gotoxy(5, 21);
  io.printf("%s", "S&P");
  show_at(pg, 15, 21, "%8.2f", ws.spavg * 100.0);
  show_at(pg, 30, 21, "%8.2f", std::sqrt(static_cast<double>(ws.spvar)) * 100.0);
  show_at(pg, 45, 21, "%8.2f", 1.0);
  io.w_gotoxy(5, 22);
  io.printf("%s", "TBL");
  show_at(pg, 15, 22, "%8.2f", ws.tblavg * 100.0);
  show_at(pg, 30, 22, "%8.2f", std::sqrt(static_cast<double>(ws.tblvar)) * 100.0);
  show_at(pg, 45, 22, "%8.2f", 0.0);
}

void press_return_to_continue(Program& pg) {
  pg.io.w_gotoxy(5, 23);
  pg.io.printf("%s", "PRESS RETURN TO CONTINUE ");
}

}  // namespace

void statistics_screens(Program& pg) {
  auto& io = pg.io;
  const auto& ws = pg.ws;

  statistics_table(pg);
  // Captured before the prompt is drawn, so the prompt stays out of the saved screen.
  pg.capture.wfilescr();
  press_return_to_continue(pg);
  io.keyin();

  io.clrscr();
  io.tput(1, 1, "COVARIANCE MATRIX");
  matrix_layout(pg, [&](int c, int r) {
    // Scaled by 100 once, not squared: a variance of 0.04 shows as 4.000 here, beside a deviation
    // of 20.00 in the table.
    io.printf("%s", format_statistic("%6.3f", ws.covdat[c][r] * 100.0).c_str());
  });
  pg.capture.afilescr();
  press_return_to_continue(pg);
  io.keyin();

  io.clrscr();
  io.w_gotoxy(1, 1);
  io.printf("%s", "CORRELATION MATRIX");
  matrix_layout(pg, [&](int c, int r) {
    io.printf("%s", format_statistic("%6.2f", ws.cordat[c][r]).c_str());
  });
  pg.capture.afilescr();
  io.w_gotoxy(5, 23);
  // savstrt sets staty to 1 only for the code STAT.
  if (ws.staty == 1) {
    io.printf("%s", "PRESS RETURN TO END STAT PROGRAM  - DATA IN ALOCDUMP");
    io.read_kb();
    screen::orderly_exit(io);
  }
  io.printf("%s", "PRESS RETURN TO CONTINUE ");
  io.read_kb();
  // Blanks out the prompt, which stands at this same row and column.
  io.tput(23, 5, "                                  ");
}

}  // namespace qv::driver
