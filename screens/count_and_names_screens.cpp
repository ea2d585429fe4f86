// Title, number of investments and investment names.
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/name_help.h"
#include "screens/entry_screens.h"
#include "model/decimal_reading.h"
#include "model/fields.h"
#include "screens/field_help_texts.h"
#include "stats/return_data.h"

namespace qv::screens {

namespace {
const char* const kBlanks47 = "                                               ";
const char* const kBlanks45 = "                                             ";

// Deviations from a mean over ten periods span at most nine dimensions, so
// ten investments always have a singular covariance matrix and no plan; the
// statistics alone can still be shown for as many as the working state holds.
constexpr int kMaxPlanInvestments = kPeriods - 1;

// Whether the count field holds anything but blanks and digits: "x", "-3"
// and "2a" are no count, whatever the number conversion makes of them.
bool holds_non_digit(std::string_view typed) {
  for (char c : typed)
    if (c != ' ' && (c < '0' || c > '9')) return true;
  return false;
}

// Why a count cannot be used, or nullptr when it can.
const char* count_refusal(std::string_view typed, int count, bool statistics_only) {
  if (holds_non_digit(typed)) return "NOT A NUMBER - PLEASE RE-ENTER";
  if (count < 2) return "MUST BE GREATER THAN 1 - PLEASE RE-ENTER";
  if (statistics_only) return count <= kMaxInvestments ? nullptr : "MUST BE 10 OR LESS - PLEASE RE-ENTER";
  return count <= kMaxPlanInvestments ? nullptr : "AT MOST 9 IN A PLAN - PLEASE RE-ENTER";
}

}  // namespace

const char* take_count(WorkingState& ws) {
  const std::string_view typed(ws.yno, strnlen(ws.yno, sizeof ws.yno));
  const int count = static_cast<int>(whole_number_value(typed));
  ws.vbls = static_cast<count_t>(count);
  return count_refusal(typed, count, ws.staty == 1);
}

void title(RunContext& ctx) {
  auto& io = ctx.io;
  io.CLR_SCR();
  io.w_gotoxy(26, 1);
  io.w_write("ORVELLAN FINANCIAL SERVICES");
  io.w_gotoxy(25, 2);
  io.w_write("QUORVANT");
  io.w_gotoxy(22, 3);
  io.w_write(ctx.ws.staty == 1 ? "------RUNNING STATISTICS ONLY-------" : "------------------------------------");
}

void count_entry(RunContext& ctx) {
  auto& io = ctx.io;
  auto& ws = ctx.ws;
  const FieldHelpShown help(io, HelpField::investment_count);
  for (;;) {
    io.tput(5, 1, "NUMBER OF INVESTMENTS ? ");
    io.prompt(ws.yno, 2, 5, 25);
    const char* refusal = take_count(ws);
    if (refusal == nullptr) return;
    io.tput(7, 5, refusal);
    io.keyin();
    io.tput(7, 4, kBlanks47);
    copy_bounded(ws.yno, " ");
  }
}

namespace {

// What F1 at a name field says first: a field starts from the stored name,
// which a new client does not have.
const char* const kNameEnterHelp = "Enter alone keeps the name shown; type one where none is.";

}  // namespace

// The return data is searched for the name upper-cased, as subdisk will
// search.
const char* name_refusal(const char* typed, int k, const WorkingState& ws, const stats::ReturnRecords& records) {
  // A "|" would split the names record.
  if (std::strchr(typed, '|') != nullptr) return "A NAME MAY NOT HOLD | - PLEASE RE-ENTER";
  NameText key;
  copy_bounded(key, typed);
  strup(key);
  // A name without a record would show zeros and spoil the plan.
  if (!stats::holds_name(records, key)) return "NOT IN DATAZ - PLEASE RE-ENTER";
  // The same series twice leaves the plan no unique portfolio; the
  // statistics alone can show it twice.
  if (ws.staty != 1)
    for (int j = 1; j < k; ++j)
      if (std::strncmp(ws.tmnam[j], key, kNameLength) == 0) return "ALREADY CHOSEN - PLEASE RE-ENTER";
  return nullptr;
}

namespace {

// The name in the edit buffer becomes investment k's, upper-cased.
void take_name(WorkingState& ws, int k) {
  copy_bounded(ws.tmnam[k], ws.namx);
  strup(ws.tmnam[k]);
}

}  // namespace

const char* keep_stored_name(int k, WorkingState& ws, const stats::ReturnRecords& records) {
  // The field gives back its 5 characters, filled with blanks.
  std::string field(ws.varnam[k], strnlen(ws.varnam[k], kNameLength));
  field.resize(kNameLength, ' ');
  copy_bounded(ws.namx, field);
  if (const char* refusal = name_refusal(ws.namx, k, ws, records)) return refusal;
  take_name(ws, k);
  return nullptr;
}

void names_entry(RunContext& ctx) {
  auto& io = ctx.io;
  auto& ws = ctx.ws;
  io.tput(7, 5, "NAME OF INVESTMENT");
  // F1 at a name field lists the names the return data holds.
  std::vector<std::string> help = {kNameEnterHelp};
  for (std::string& line : name_help_lines(stats::typable_names(ctx.returns), screen::Toolkit::kFieldHelpWidth,
                                           screen::Toolkit::kFieldHelpLines - 1))
    help.push_back(std::move(line));
  io.set_field_help(std::move(help));
  char ans = 0;
  do {
    for (int k = 1; k <= ws.vbls; ++k) {
      for (;;) {
        copy_bounded(ws.tmnam[k], ws.varnam[k]);
        copy_bounded(ws.namx, ws.tmnam[k]);
        io.prompt(ws.namx, kNameLength, k + 7, 10);
        const char* refusal = name_refusal(ws.namx, k, ws, ctx.returns);
        if (refusal == nullptr) break;
        io.tput(23, 10, kBlanks45);
        io.tput(23, 10, refusal);
      }
      io.tput(23, 10, kBlanks45);
      take_name(ws, k);
    }
    ws.obvs = kPeriods;
    io.tput(22, 1, "Any changes (y/n)?");
    ans = static_cast<char>(io.keyin());
  } while (ans == 'y' || ans == 'Y');
  io.set_field_help({});
}

}  // namespace qv::screens
