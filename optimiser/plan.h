// The optimum portfolio plan and the model portfolios.
#pragma once

#include "capture/screen_capture.h"
#include "clientfiles/client_file_names.h"
#include "driver/working_state.h"
#include "optimiser/plan_state.h"
#include "screen/screen.h"

namespace qv::optimiser {

// Everything the optimiser reads and writes during one run.
struct PlanContext {
  screen::Screen& io;
  capture::ScreenCapture& capture;
  WorkingState& ws;  // statistics: beta, alpha, spavg, spvar, tblavg, riskprem; namee
  const clientfiles::ClientFileNames& files;
  PlanState& plan;
};

// Reads the client files back, solves the plan, shows the efficient sets and
// the optimum portfolios with the money-market mix.
void portman(PlanContext& ctx);
// Model portfolios, one screen per model, until the user declines.
void model(PlanContext& ctx);

}  // namespace qv::optimiser
