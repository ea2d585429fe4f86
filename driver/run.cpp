// The run, start to end, as one straight sequence.
#include <cstdio>
#include <exception>
#include <memory>

#include "clientfiles/client_files.h"
#include "driver/program.h"
#include "optimiser/plan.h"
#include "screen/orderly_exit.h"
#include "screen/program_end.h"
#include "stats/return_data.h"
#include "stats/statistics.h"

namespace qv::driver {

void divide_covariance_sums(WorkingState& ws) {
  const float divisor = static_cast<float>(ws.wght);
  for (int i = 1; i <= ws.vbls; ++i) {
    for (int k = i; k <= ws.vbls; ++k) {
      ws.covdat[i][k] = ws.covdat[i][k] / divisor;
      ws.covdat[k][i] = ws.covdat[i][k];
    }
  }
}

void write_client_files(Program& pg) {
  clientfiles::WriteResult result = clientfiles::bldsav(pg.ws, pg.files);
  if (result.ok()) result = clientfiles::varsav(pg.ws, pg.files, pg.plan.covar);
  if (result.ok()) return;
  // The plan must never work on stale or missing client files.
  auto& io = pg.io;
  io.clrscr();
  std::string text = "CLIENT FILE " + result.failed_file + " COULD NOT BE WRITTEN - PROGRAM WILL END";
  io.tput(10, 40 - static_cast<int>(text.size()) / 2, text.c_str());
  io.tput(12, 28, "PRESS ANY KEY TO END");
  io.keyin();
  screen::orderly_exit(io);
}

namespace {

void run_stages(Program& pg) {
  auto& io = pg.io;
  auto& ws = pg.ws;
  io.CLR_TONE = 0;
  io.w_init();
  strt(pg);
  title(pg);
  clientfiles::bldfile(ws, pg.files);
  count_entry(pg);
  names_entry(pg);
  stats::subdisk(ws, io);
  stats::subavg(ws);
  stats::xbeta(ws);
  stats::xalpha(ws);
  stats::subvar(ws);
  if (ws.vbls > 1) stats::subcor(ws);
  divide_covariance_sums(ws);
  statistics_screens(pg);
  write_client_files(pg);
  optimiser::PlanContext ctx{io, pg.capture, ws, pg.files, pg.plan};
  optimiser::portman(ctx);
  optimiser::model(ctx);
  screen::orderly_exit(io);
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
