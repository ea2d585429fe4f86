// Splash screen and client code prompt.
#include <cstring>

#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/leftovers.h"
#include "clientfiles/stored_settings.h"
#include "plantext/csv_file_names.h"
#include "report/report_file.h"
#include "model/fields.h"
#include "screens/entry_screens.h"
#include "screens/field_help_texts.h"

namespace qv::screens {

namespace {
const char* const kBlanks51 = "                                                   ";
const char* const kBlanks42 = "                                          ";

// A code of blanks only (or nothing, after Ctrl-Enter on an empty field)
// would name the client files "    1" to "    4".
bool code_is_blank(const char* code) {
  for (int i = 0; i < kCodeLength && code[i] != '\0'; ++i)
    if (code[i] != ' ') return false;
  return true;
}

// Why a typed code cannot be used, or nullptr when it can.
const char* code_refusal(const char* code) {
  if (code_is_blank(code)) return "CODE MAY NOT BE BLANK - RE-ENTER";
  // The code becomes part of four file names: nothing in it may lead
  // outside the current folder.
  if (!clientfiles::code_is_safe_file_name(code)) return "CODE MAY NOT HOLD /, \\ OR A CONTROL KEY - RE-ENTER";
  return nullptr;
}
}  // namespace

std::vector<std::string> files_of_client(const clientfiles::ClientFileNames& files, const char* code) {
  std::vector<std::string> own_files = clientfiles::client_file_list(files);
  own_files.push_back(clientfiles::old_settings_name(files));
  own_files.push_back(report::report_file_name(code));
  own_files.push_back(plantext::plan_csv_file_name(code));
  own_files.push_back(plantext::recommended_csv_file_name(code));
  own_files.push_back(plantext::earlier_recommended_csv_file_name(code));
  return own_files;
}

void strt(RunContext& ctx) {
  auto& io = ctx.io;
  io.CLR_SCR();
  io.w_gotoxy(23, 7);
  io.w_write("QUORVANT 3.1");
  io.w_gotoxy(18, 14);
  io.w_write("Orvellan Financial Services Corporation");
  ctx.ws.staty = 0;
  savstrt(ctx);
}

void savstrt(RunContext& ctx) {
  auto& io = ctx.io;
  auto& ws = ctx.ws;
  const char* refusal = nullptr;
  const screens::FieldHelpShown help(io, screens::HelpField::client_code);
  for (;;) {
    io.tput(23, 19, kBlanks51);
    if (refusal != nullptr) io.tput(23, 20, refusal);
    io.tput(21, 10, "CLIENT FILE CODE");
    io.prompt(ws.namee, 4, 21, 30);
    strup(ws.namee);
    // Only the code finally accepted decides the kind of run.
    ws.staty = std::strncmp(ws.namee, "STAT", 4) == 0 ? 1 : 0;
    refusal = code_refusal(ws.namee);
    if (refusal != nullptr) {
      copy_bounded(ws.namee, "  ");
      continue;
    }
    clientfiles::filenam(ws.namee, ctx.files);
    // A run killed while it wrote this client's files left temporaries.
    // Only a run that holds the folder knows no other run is writing them.
    if (ctx.folder_locked) clientfiles::remove_leftover_temporaries(files_of_client(ctx.files, ws.namee));
    if (!clientfiles::name_exists(ctx.files.vfile1)) return;
    io.tput(23, 20, "FILE EXISTS - P)ROCEED or R)E-START ?");
    char answer = static_cast<char>(io.keyin());
    if (answer == 'P' || answer == 'p') return;
    copy_bounded(ws.namee, "  ");
    io.tput(23, 20, kBlanks42);
  }
}

}  // namespace qv::screens
