// One run of the program: the screen, the capture file, the working state,
// the client file names, the optimiser's variables and the return data.
#pragma once

#include "capture/screen_capture.h"
#include "clientfiles/client_file_names.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "report/run_report.h"
#include "screen/screen.h"
#include "screens/run_context.h"
#include "stats/return_data.h"

namespace qv::driver {

struct Program {
  explicit Program(screen::Screen& screen) : io(screen), capture(screen) {}

  screen::Screen& io;
  capture::ScreenCapture capture;
  WorkingState ws;
  clientfiles::ClientFileNames files;
  PlanState plan;
  bool long_only = false;
  // This run holds the folder (files/folder_lock.h): only then may it take
  // temporaries it finds for its own leftovers.
  bool folder_locked = false;
  // The run's record for its report page.
  report::RunReport record;
  bool client_files_written = false;  // all four, this run
  // The statistics were computed and their screens begun: the run has a
  // report page worth writing.
  bool statistics_reached = false;
  stats::ReturnRecords returns;  // DATAZ as read once, before the names

  screens::RunContext context() { return {io, capture, ws, files, plan, long_only, &record, {}}; }
};

// Runs the whole program on `backend` and returns the process exit status;
// `long_only` makes every plan's sets the exact long-only ones;
// `folder_locked` says that the caller holds the current folder's lock.
int run_program(screen::Backend& backend, bool long_only, bool folder_locked);

// The stages of the run before the statistics, in order.
void strt(Program& pg);
void savstrt(Program& pg);
void title(Program& pg);
void count_entry(Program& pg);
void names_entry(Program& pg);

}  // namespace qv::driver
