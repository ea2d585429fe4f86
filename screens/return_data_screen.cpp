#include "screens/return_data_screen.h"

#include "clientfiles/dos_text.h"
#include "stats/return_data.h"

namespace qv::screens {

namespace {
constexpr const char* kMissingFileMessage = "DATAZ FILE MUST BE ON DEFAULT DRIVE !";
}

Next subdisk(WorkingState& ws, screen::Screen& io) {
  const auto lines = clientfiles::read_dos_lines(stats::kReturnDataFile);
  if (!lines) {
    io.CLR_SCR();
    io.w_gotoxy(22, 10);
    io.w_write(kMissingFileMessage, 1);
    io.read_kb();
    return Next::end_run;
  }
  stats::apply_return_data(*lines, ws);
  return Next::go_on;
}

}  // namespace qv::screens
