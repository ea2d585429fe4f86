#include "support/program_run.h"

#include "driver/program.h"

namespace qv::testing {

ProgramRun& ProgramRun::run() {
  status = driver::run_program(keys, long_only);
  return *this;
}

int ProgramRun::find(std::string_view text, int from) const {
  for (std::size_t i = static_cast<std::size_t>(from); i < keys.snapshots.size(); ++i)
    if (keys.snapshots[i].text().find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::string ProgramRun::line(int i, int y) const { return at(i).line_text(y); }

}  // namespace qv::testing
