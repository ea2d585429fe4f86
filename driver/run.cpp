// The run, start to end, as one straight sequence.
#include <cstdio>
#include <exception>
#include <memory>

#include "clientfiles/client_files.h"
#include "driver/program.h"
#include "driver/orderly_exit.h"
#include "screen/program_end.h"
#include "screens/client_files_screen.h"
#include "screens/plan_screens.h"
#include "screens/return_data_screen.h"
#include "screens/statistics_screens.h"
#include "stats/return_data.h"
#include "stats/statistics.h"

namespace qv::driver {

namespace {

// Every stage that can end the run has already said why on screen; the end
// itself is always the orderly one.
void end_if(screens::Next next, screen::Screen& io) {
  if (next == screens::Next::end_run) orderly_exit(io);
}

void run_stages(Program& pg) {
  auto& io = pg.io;
  auto& ws = pg.ws;
  io.set_clr_tone(0);
  io.w_init();
  strt(pg);
  title(pg);
  clientfiles::bldfile(ws, pg.files);
  count_entry(pg);
  end_if(screens::read_return_data(io, pg.returns), io);
  names_entry(pg);
  stats::subdisk(pg.returns, ws);
  stats::subavg(ws);
  stats::xbeta(ws);
  stats::xalpha(ws);
  stats::subvar(ws);
  if (ws.vbls > 1) stats::subcor(ws);
  stats::divide_covariance_sums(ws);
  screens::RunContext ctx = pg.context();
  end_if(screens::statistics_screens(ctx), io);
  end_if(screens::write_client_files(ctx), io);
  end_if(screens::portman(ctx), io);
  screens::model(ctx);
  orderly_exit(io);
}

}  // namespace

int run_program(screen::Backend& backend) {
  screen::Screen io(backend);
  auto pg = std::make_unique<Program>(io);
  int status = 0;
  std::string diagnostic;
  try {
    run_stages(*pg);
  } catch (const screen::ProgramEnd& end) {
    status = end.status;
    diagnostic = end.diagnostic;
  } catch (const std::exception& e) {
    status = 70;
    diagnostic = std::string("quorvant: ") + e.what();
  }
  io.run_exit_hook();
  backend.finish(io.model());
  if (!diagnostic.empty()) std::fprintf(stderr, "%s\n", diagnostic.c_str());
  return status;
}

}  // namespace qv::driver
