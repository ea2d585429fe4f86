#include "screens/statistics_screens.h"

#include <functional>
#include <string>

#include "model/figure_format.h"
#include "model/figure_scales.h"
#include "model/figure_slot.h"
#include "screens/report_record.h"

namespace qv::screens {

namespace {

// Columns of a matrix block, 10 apart.
constexpr std::size_t kMatrixColumnStep = 10;

// The lower triangle of a symmetric matrix: one block of five columns, and a
// second block below it for investments 6 to 10. Only investments 1 to vbls
// get a heading. show_value(c, r, last) writes the figure at the cursor;
// `last` when no figure follows it on its row.
void matrix_layout(RunContext& ctx, const std::function<void(int c, int r, bool last)>& show_value) {
  auto& io = ctx.io;
  const auto& ws = ctx.ws;
  for (int c = 1; c <= 5 && c <= ws.vbls; ++c) io.tput(1, c * 10 + 15, ws.varnam[c]);
  for (int r = 1; r <= ws.vbls; ++r) {
    io.tput(r + 1, 1, ws.varnam[r]);
    for (int c = 1; c <= 5 && c <= r; ++c) {
      io.w_gotoxy(c * 10 + 15, r + 1);
      show_value(c, r, c == 5 || c == r);
    }
  }
  if (ws.vbls < 6) return;
  for (int c = 6; c <= 10 && c <= ws.vbls; ++c) io.tput(ws.vbls + 2, c * 10 - 35, ws.varnam[c]);
  for (int r = 1; r <= ws.vbls; ++r) {
    io.tput(ws.vbls + 2 + r, 1, ws.varnam[r]);
    for (int c = 6; c <= 10 && c <= r; ++c) {
      io.w_gotoxy(c * 10 - 35, ws.vbls + 2 + r);
      show_value(c, r, c == 10 || c == r);
    }
  }
}

// A matrix figure that would reach the next figure's column shows as
// asterisks in its format's width; the last of a row has the line's end,
// which no figure text reaches.
std::string matrix_figure(const char* format, std::size_t width, double value, bool last) {
  const std::string text = format_statistic(format, value);
  return last ? text : fitted_figure(text, kMatrixColumnStep, width);
}

void show_at(RunContext& ctx, int col, int row, const char* format, double value) {
  ctx.io.w_gotoxy(col, row);
  ctx.io.printf("%s", format_statistic(format, value).c_str());
}

void statistics_table(RunContext& ctx) {
  auto& io = ctx.io;
  const auto& ws = ctx.ws;
  io.clrscr();
  io.tput(5, 5, "NAME");
  io.tput(5, 15, "AVG. RETURN");
  io.tput(5, 30, "STD. DEV.");
  io.tput(5, 45, "BETA");
  io.tput(5, 60, "ALPHA");
  for (int k = 1; k <= ws.vbls; ++k) {
    io.w_gotoxy(5, k + 7);
    io.printf("%s", ws.varnam[k]);
    show_at(ctx, 15, k + 7, "%8.2f", percent_from_fraction(ws.avgdat[k]));
    show_at(ctx, 30, k + 7, "%8.2f", percent_from_fraction(ws.deviation[k]));
    show_at(ctx, 45, k + 7, "%8.2f", ws.beta[k]);
    show_at(ctx, 60, k + 7, "%8.2f", percent_from_fraction(ws.alpha[k]));
  }
  io.w_gotoxy(5, 21);
  io.printf("%s", "S&P");
  show_at(ctx, 15, 21, "%8.2f", percent_from_fraction(ws.spavg));
  show_at(ctx, 30, 21, "%8.2f", percent_from_fraction(ws.sp_deviation));
  show_at(ctx, 45, 21, "%8.2f", 1.0);
  io.w_gotoxy(5, 22);
  io.printf("%s", "TBL");
  show_at(ctx, 15, 22, "%8.2f", percent_from_fraction(ws.tblavg));
  show_at(ctx, 30, 22, "%8.2f", percent_from_fraction(ws.tbl_deviation));
  show_at(ctx, 45, 22, "%8.2f", 0.0);
}

void press_return_to_continue(RunContext& ctx) {
  ctx.io.w_gotoxy(5, 23);
  ctx.io.printf("%s", "PRESS RETURN TO CONTINUE ");
}

}  // namespace

Next statistics_screens(RunContext& ctx) {
  auto& io = ctx.io;
  const auto& ws = ctx.ws;

  statistics_table(ctx);
  ctx.record.statistics = statistics_record(ws);
  ctx.capture.wfilescr();
  press_return_to_continue(ctx);
  io.keyin();

  io.clrscr();
  io.tput(1, 1, "COVARIANCE MATRIX");
  matrix_layout(ctx, [&](int c, int r, bool last) {
    io.printf("%s", matrix_figure("%6.3f", 6, shown_covariance(ws.covdat[c][r]), last).c_str());
  });
  ctx.capture.afilescr();
  press_return_to_continue(ctx);
  io.keyin();

  io.clrscr();
  io.w_gotoxy(1, 1);
  io.printf("%s", "CORRELATION MATRIX");
  matrix_layout(ctx, [&](int c, int r, bool last) {
    io.printf("%s", matrix_figure("%6.2f", 6, ws.cordat[c][r], last).c_str());
  });
  ctx.capture.afilescr();
  io.w_gotoxy(5, 23);
  if (ws.staty == 1) {
    io.printf("%s", "PRESS RETURN TO END STAT PROGRAM  - DATA IN ALOCDUMP");
    io.read_kb();
    return Next::end_run;
  }
  io.printf("%s", "PRESS RETURN TO CONTINUE ");
  io.read_kb();
  io.tput(23, 5, "                                  ");
  return Next::go_on;
}

}  // namespace qv::screens
