// Splash screen and client code prompt.
#include <cstring>

#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/leftovers.h"
#include "report/report_file.h"
#include "model/fields.h"
#include "driver/program.h"

namespace qv::driver {

namespace {
const char* const kBlanks51 = "                                                   ";
const char* const kBlanks42 = "                                          ";
}  // namespace

void strt(Program& pg) {
  auto& io = pg.io;
  io.CLR_SCR();
  io.w_gotoxy(23, 7);
  io.w_write("QUORVANT 3.1", 1);
  io.w_gotoxy(18, 14);
  io.w_write("Orvellan Financial Services Corporation", 1);
  pg.ws.staty = 0;
  savstrt(pg);
}

void savstrt(Program& pg) {
  auto& io = pg.io;
  auto& ws = pg.ws;
  bool refused = false;
  for (;;) {
    io.tput(23, 19, kBlanks51);
    if (refused) io.tput(23, 20, "CODE MAY NOT HOLD /, \\ OR A CONTROL KEY - RE-ENTER");
    io.tput(21, 10, "CLIENT FILE CODE");
    io.prompt(ws.namee, 4, 21, 30);
    strup(ws.namee);
    // Only the code finally accepted decides the kind of run.
    ws.staty = std::strncmp(ws.namee, "STAT", 4) == 0 ? 1 : 0;
    // The code becomes part of four file names: nothing in it may lead
    // outside the current folder.
    refused = !clientfiles::code_is_safe_file_name(ws.namee);
    if (refused) {
      copy_bounded(ws.namee, "  ");
      continue;
    }
    clientfiles::filenam(ws.namee, pg.files);
    // A run killed while it wrote this client's files left temporaries.
    std::vector<std::string> own_files = clientfiles::client_file_list(pg.files);
    own_files.push_back(report::report_file_name(ws.namee));
    clientfiles::remove_leftover_temporaries(own_files);
    if (!clientfiles::name_exists(pg.files.vfile1)) return;
    io.tput(23, 20, "FILE EXISTS - P)ROCEED or R)E-START ?");
    char answer = static_cast<char>(io.keyin());
    if (answer == 'P' || answer == 'p') return;
    copy_bounded(ws.namee, "  ");
    io.tput(23, 20, kBlanks42);
  }
}

}  // namespace qv::driver
