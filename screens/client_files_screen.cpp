#include "screens/client_files_screen.h"

#include <cstring>
#include <string>
#include <string_view>

#include "clientfiles/client_files.h"
#include "clientfiles/stored_settings.h"
#include "model/plain_number.h"

namespace qv::screens {

void client_file_failure(RunContext& ctx, const std::string& path, ClientFileFault fault, const std::string& reason) {
  const bool written = fault == ClientFileFault::not_written;
  auto& io = ctx.io;
  io.clrscr();
  std::string text = "CLIENT FILE " + path + (written ? " COULD NOT BE WRITTEN" : " COULD NOT BE READ BACK") +
                     " - PROGRAM WILL END";
  // Centred on column 40: with a path of 8 characters the text is 60 long and starts at column 10.
  io.tput(10, 40 - static_cast<int>(text.size()) / 2, text.c_str());
  // Captured, so the record says why the run ended.
  ctx.capture.afilescr();
  io.tput(12, 28, "PRESS ANY KEY TO END");
  ctx.failure = {kStatusFileNotWritten, "quorvant: client file '" + path + "' could not be " +
                                            (written ? "written: " : "read back: ") + reason};
  io.keyin();
}

Next write_client_files(RunContext& ctx) {
  // A settings file the screen could not start from goes to its ".old"
  // name before the new one takes its place, so nothing the client had is
  // lost to a file the program cannot read.
  if (ctx.settings && ctx.settings_to_keep_as_old) {
    const files::WriteOutcome kept = clientfiles::keep_old_settings(ctx.files, *ctx.settings_to_keep_as_old);
    if (!kept.ok()) {
      client_file_failure(ctx, kept.path, ClientFileFault::not_written, kept.reason());
      return Next::end_run;
    }
    ctx.old_settings_kept = true;
  }
  // A run with settings keeps them as the fifth file of the set.
  const clientfiles::WriteResult result =
      ctx.settings ? clientfiles::save_client_files(ctx.ws, ctx.files, ctx.plan.data.covar, *ctx.settings)
                   : clientfiles::save_client_files(ctx.ws, ctx.files, ctx.plan.data.covar);
  if (result.ok()) return Next::go_on;
  client_file_failure(ctx, result.path, ClientFileFault::not_written, result.reason());
  return Next::end_run;
}

namespace {

// A figure field's text without the blanks around it.
std::string typed_entry(const FigureField& field) {
  return std::string(without_blanks(std::string_view(field, strnlen(field, sizeof field))));
}

}  // namespace

Next keep_money_market_entries(RunContext& ctx) {
  if (!ctx.settings) return Next::go_on;
  const MoneyMarketEntries typed{typed_entry(ctx.plan.mmport), typed_entry(ctx.plan.mmpcnt)};
  if (typed == ctx.settings->money_market) return Next::go_on;
  ctx.settings->money_market = typed;
  const clientfiles::WriteResult result = clientfiles::save_settings_file(ctx.ws, ctx.files, *ctx.settings);
  if (result.ok()) return Next::go_on;
  client_file_failure(ctx, result.path, ClientFileFault::not_written, result.reason());
  return Next::end_run;
}

}  // namespace qv::screens
