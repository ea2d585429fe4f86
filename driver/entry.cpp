// Title, number of investments and investment names.
#include <cstdlib>
#include <cstring>

#include "model/fields.h"
#include "driver/program.h"

namespace qv::driver {

namespace {
const char* const kBlanks47 = "                                               ";
const char* const kBlanks45 = "                                             ";

// Deviations from a mean over ten periods span at most nine dimensions, so
// ten investments always have a singular covariance matrix and no plan; the
// statistics alone can still be shown for as many as the working state holds.
constexpr int kMaxPlanInvestments = kPeriods - 1;

// Why a count cannot be used, or nullptr when it can.
const char* count_refusal(int count, bool statistics_only) {
  if (count < 2) return "MUST BE GREATER THAN 1 - PLEASE RE-ENTER";
  if (statistics_only) return count <= kMaxInvestments ? nullptr : "MUST BE 10 OR LESS - PLEASE RE-ENTER";
  return count <= kMaxPlanInvestments ? nullptr : "AT MOST 9 IN A PLAN - PLEASE RE-ENTER";
}
}  // namespace

void title(Program& pg) {
  auto& io = pg.io;
  io.CLR_SCR();
  io.w_gotoxy(26, 1);
  io.w_write("ORVELLAN FINANCIAL SERVICES", 1);
  io.w_gotoxy(25, 2);
  io.w_write("QUORVANT", 1);
  io.w_gotoxy(22, 3);
  io.w_write(pg.ws.staty == 1 ? "------RUNNING STATISTICS ONLY-------" : "------------------------------------", 1);
}

void count_entry(Program& pg) {
  auto& io = pg.io;
  auto& ws = pg.ws;
  for (;;) {
    io.tput(5, 1, "NUMBER OF INVESTMENTS ? ");
    io.prompt(ws.yno, 2, 5, 25);
    const int count = std::atoi(ws.yno);
    ws.vbls = static_cast<count_t>(count);
    const char* refusal = count_refusal(count, ws.staty == 1);
    if (refusal == nullptr) return;
    io.tput(7, 5, refusal);
    io.keyin();
    io.tput(7, 4, kBlanks47);
    copy_bounded(ws.yno, " ");
  }
}

void names_entry(Program& pg) {
  auto& io = pg.io;
  auto& ws = pg.ws;
  io.tput(7, 5, "NAME OF INVESTMENT");
  char ans = 0;
  do {
    for (int k = 1; k <= ws.vbls; ++k) {
      // A "|" would split the names record, so such a name is asked again.
      for (;;) {
        copy_bounded(ws.tmnam[k], ws.varnam[k]);
        copy_bounded(ws.namx, ws.tmnam[k]);
        io.prompt(ws.namx, kNameLength, k + 7, 10);
        if (std::strchr(ws.namx, '|') == nullptr) break;
        io.tput(23, 10, "A NAME MAY NOT HOLD | - PLEASE RE-ENTER");
      }
      io.tput(23, 10, kBlanks45);
      copy_bounded(ws.tmnam[k], ws.namx);
      strup(ws.tmnam[k]);
    }
    ws.obvs = kPeriods;
    io.tput(22, 1, "Any changes (y/n)?");
    ans = static_cast<char>(io.keyin());
  } while (ans == 'y' || ans == 'Y');
}

}  // namespace qv::driver
