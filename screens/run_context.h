// What the screens of a run draw on and read: the screen, the capture file,
// the working state, the client file names and the optimiser's variables.
#pragma once

#include <string>

#include "capture/screen_capture.h"
#include "clientfiles/client_file_names.h"
#include "model/exit_status.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "report/run_report.h"
#include "screen/screen.h"

namespace qv::screens {

// How a run that failed ends: its exit status and the one line for standard
// error that says what failed and why. Set by the stage that failed, after
// it said so on screen.
struct Failure {
  int status = kStatusNormal;
  std::string line;
};

struct RunContext {
  screen::Screen& io;
  capture::ScreenCapture& capture;
  WorkingState& ws;
  const clientfiles::ClientFileNames& files;
  PlanState& plan;
  bool long_only = false;  // every plan's sets from the exact long-only frontier
  // The run's record for its report page, when one is kept.
  report::RunReport* record = nullptr;
  // Why the run ends, when a stage ended it as a failure.
  Failure failure{};
};

// What the run does after a screen: go on to the next stage, or end in
// order (the screen has said why and the user has pressed a key).
enum class Next { go_on, end_run };

}  // namespace qv::screens
