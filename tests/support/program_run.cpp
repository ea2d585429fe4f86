#include "support/program_run.h"

#include "driver/run.h"
#include "files/folder_lock.h"
#include "support/screen_text.h"

namespace qv::testing {

ProgramRun& ProgramRun::run() {
  // The folder is taken as the program takes it, so a run here leaves what
  // a run of the program would.
  const files::FolderLock folder = files::FolderLock::take_current_folder();
  status = driver::run_program(keys, {long_only, settings_option}, folder.held());
  return *this;
}

int ProgramRun::find(std::string_view text, int from) const {
  for (std::size_t i = static_cast<std::size_t>(from); i < keys.snapshots.size(); ++i)
    if (screen_text(keys.snapshots[i]).find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::string ProgramRun::line(int i, int y) const { return at(i).line_text(y); }

}  // namespace qv::testing
