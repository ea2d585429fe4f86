// Title, number of investments and investment names.
#include <cstdlib>
#include <cstring>

#include "driver/name_help.h"
#include "driver/program.h"
#include "model/fields.h"
#include "stats/return_data.h"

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
  io.w_write("ORVELLAN FINANCIAL SERVICES");
  io.w_gotoxy(25, 2);
  io.w_write("QUORVANT");
  io.w_gotoxy(22, 3);
  io.w_write(pg.ws.staty == 1 ? "------RUNNING STATISTICS ONLY-------" : "------------------------------------");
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

namespace {

// Why a typed name cannot be used, or nullptr when it can. `typed` is the
// field as entered; the return data is searched for it upper-cased, as
// subdisk will search.
const char* name_refusal(const char* typed, const stats::ReturnRecords& records) {
  // A "|" would split the names record.
  if (std::strchr(typed, '|') != nullptr) return "A NAME MAY NOT HOLD | - PLEASE RE-ENTER";
  NameText key;
  copy_bounded(key, typed);
  strup(key);
  // A name without a record would show zeros and spoil the plan.
  if (!stats::holds_name(records, key)) return "NOT IN DATAZ - PLEASE RE-ENTER";
  return nullptr;
}

}  // namespace

void names_entry(Program& pg) {
  auto& io = pg.io;
  auto& ws = pg.ws;
  io.tput(7, 5, "NAME OF INVESTMENT");
  // F1 at a name field lists the names the return data holds.
  io.set_field_help(name_help_lines(stats::typable_names(pg.returns), screen::Toolkit::kFieldHelpWidth,
                                    screen::Toolkit::kFieldHelpLines));
  char ans = 0;
  do {
    for (int k = 1; k <= ws.vbls; ++k) {
      for (;;) {
        copy_bounded(ws.tmnam[k], ws.varnam[k]);
        copy_bounded(ws.namx, ws.tmnam[k]);
        io.prompt(ws.namx, kNameLength, k + 7, 10);
        const char* refusal = name_refusal(ws.namx, pg.returns);
        if (refusal == nullptr) break;
        io.tput(23, 10, kBlanks45);
        io.tput(23, 10, refusal);
      }
      io.tput(23, 10, kBlanks45);
      copy_bounded(ws.tmnam[k], ws.namx);
      strup(ws.tmnam[k]);
    }
    ws.obvs = kPeriods;
    io.tput(22, 1, "Any changes (y/n)?");
    ans = static_cast<char>(io.keyin());
  } while (ans == 'y' || ans == 'Y');
  io.set_field_help({});
}

}  // namespace qv::driver
