// One run of the program: the screen, the capture file, the working state,
// the client file names, the optimiser's variables, the return data and the
// record for the report page. Every stage of the run works on it.
#pragma once

#include <optional>
#include <string>

#include "capture/screen_capture.h"
#include "clientfiles/client_file_names.h"
#include "clientfiles/stored_settings.h"
#include "model/client_settings.h"
#include "model/exit_status.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "report/run_report.h"
#include "screen/screen.h"
#include "stats/return_data.h"

namespace qv::screens {

// How a run that failed ends: its exit status and the one line for standard
// error that says what failed and why. Set by the stage that failed, after
// it said so on screen.
struct Failure {
  int status = kStatusNormal;
  std::string line;
};

struct RunContext {
  explicit RunContext(screen::Screen& screen) : io(screen), capture(screen) {}

  screen::Screen& io;
  capture::ScreenCapture capture;
  WorkingState ws;
  clientfiles::ClientFileNames files;
  PlanState plan;
  bool long_only = false;  // every plan's sets from the exact long-only frontier
  // The client settings screen is shown to every full run (--settings), not
  // only to clients who already have settings.
  bool settings_option = false;
  // The client's settings file as the run found it at its start (a full
  // run's; a statistics run has none).
  clientfiles::StoredSettings stored_settings;
  // The client's settings as the settings screen completed them: the run
  // plans within their limits. None for a run without settings.
  std::optional<ClientSettings> settings;
  // The settings file the screen could not start from, as it was read: it
  // is kept as the ".old" file before the new one replaces it.
  std::optional<std::string> settings_to_keep_as_old;
  bool old_settings_kept = false;  // and it was, this run
  // This run holds the folder (files/folder_lock.h): only then may it take
  // temporaries it finds for its own leftovers.
  bool folder_locked = false;
  // The run's record for its report page.
  report::RunReport record;
  // The plan as CSV, each once the run has shown it: the ten optimum
  // portfolios (with their money-market mix once that is shown), and the
  // recommended portfolio of a client with settings.
  std::optional<std::string> plan_csv;
  std::optional<std::string> recommended_csv;
  bool client_files_written = false;  // all four (five with settings), this run
  // The statistics were computed and their screens begun: the run has a
  // report page worth writing.
  bool statistics_reached = false;
  stats::ReturnRecords returns;  // DATAZ as read once, before the names
  // Why the run ends, when a stage ended it as a failure.
  Failure failure{};
};

// What the run does after a screen: go on to the next stage, or end in
// order (the screen has said why and the user has pressed a key).
enum class Next { go_on, end_run };

}  // namespace qv::screens
