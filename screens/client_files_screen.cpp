#include "screens/client_files_screen.h"

#include <string>

#include "clientfiles/client_files.h"

namespace qv::screens {

Next write_client_files(RunContext& ctx) {
  const clientfiles::WriteResult result = clientfiles::save_client_files(ctx.ws, ctx.files, ctx.plan.covar);
  if (result.ok()) return Next::go_on;
  auto& io = ctx.io;
  io.clrscr();
  std::string text = "CLIENT FILE " + result.path + " COULD NOT BE WRITTEN - PROGRAM WILL END";
  io.tput(10, 40 - static_cast<int>(text.size()) / 2, text.c_str());
  // Captured, so the record says why the run ended.
  ctx.capture.afilescr();
  io.tput(12, 28, "PRESS ANY KEY TO END");
  io.keyin();
  return Next::end_run;
}

}  // namespace qv::screens
