// The run, start to end, as one straight sequence.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clientfiles/client_files.h"
#include "clientfiles/read_failure_text.h"
#include "clientfiles/stored_settings.h"
#include "model/exit_status.h"
#include "driver/plan_csv_files.h"
#include "driver/report_page.h"
#include "driver/results_lines.h"
#include "driver/run.h"
#include "optimiser/plan_recommendation.h"
#include "screen/program_end.h"
#include "screens/client_files_screen.h"
#include "screens/entry_screens.h"
#include "screens/plan_screens.h"
#include "screens/plan_results.h"
#include "screens/recommended_screen.h"
#include "screens/return_data_screen.h"
#include "screens/settings_screen.h"
#include "screens/run_context.h"
#include "screens/statistics_screens.h"
#include "report/local_time.h"
#include "report/report_file.h"
#include "stats/return_data.h"
#include "stats/statistics.h"

namespace qv::driver {

namespace {

// How a run ended in order: its status, and for a failure the line for
// standard error once the terminal is restored.
struct Ending {
  int status = kStatusNormal;
  std::string diagnostic;
};

// The orderly end: marked as knowing, the screen cleared.
Ending orderly_end(screen::Screen& io, int status = kStatusNormal, std::string diagnostic = {}) {
  io.xgoodbye = 1;
  io.clrscr();
  return {status, std::move(diagnostic)};
}

// Every stage that can end the run has already said why on screen, and
// noted in `failure` what the run failed at, if anything; the end itself is
// always the orderly one. Nothing when the run goes on.
std::optional<Ending> end_if(screens::Next next, screen::Screen& io, screens::Failure& failure) {
  if (next != screens::Next::end_run) return std::nullopt;
  return orderly_end(io, failure.status, std::move(failure.line));
}

// The stages of the run, in order. Each that can end the run gives its
// ending, after its screen has said why; ALT-X and an input that ends at a
// key wait end it from wherever the run is, by the console's ProgramEnd.

// The toolkit started, the splash screen and the client code, which names
// the report page.
void code(screens::RunContext& ctx) {
  ctx.io.CLR_TONE = 0;
  ctx.io.w_init();
  screens::strt(ctx);
  ctx.record.client_code = ctx.ws.namee;
  ctx.record.statistics_only = ctx.ws.staty == 1;
}

// A client file that stands there but cannot be read ends the run before any
// file is touched: starting blank would replace what the client has.
Ending unreadable_client_file(screens::RunContext& ctx, const std::string& path, const std::string& reason) {
  ctx.io.tput(7, 5, clientfiles::unreadable_file_text(path, reason).c_str());
  ctx.io.tput(9, 5, "PRESS ANY KEY TO END");
  ctx.io.keyin();
  return orderly_end(ctx.io, kStatusFileNotWritten, clientfiles::unreadable_file_line(path, reason));
}

// The title, the client's stored names and count as defaults, and the count.
// The settings file of a full run is read here too, with the names file:
// either one unreadable ends the run.
std::optional<Ending> count(screens::RunContext& ctx) {
  screens::title(ctx);
  const clientfiles::ReadResult names = clientfiles::bldfile(ctx.ws, ctx.files);
  if (!names.ok()) return unreadable_client_file(ctx, names.path, names.reason);
  if (ctx.ws.staty != 1) {
    ctx.stored_settings = clientfiles::read_stored_settings(ctx.files.vfile5);
    if (ctx.stored_settings.state == clientfiles::StoredSettingsState::unreadable)
      return unreadable_client_file(ctx, ctx.files.vfile5, ctx.stored_settings.reason);
  }
  screens::count_entry(ctx);
  return std::nullopt;
}

// DATAZ, read once: the names are checked against it.
std::optional<Ending> data(screens::RunContext& ctx) {
  screens::Failure no_data;
  return end_if(screens::read_return_data(ctx.io, ctx.returns, no_data), ctx.io, no_data);
}

// The named series taken from the data, and their statistics.
void statistics(screens::RunContext& ctx) {
  stats::take_statistics(ctx.returns, ctx.ws);
  // From here on the run has figures of its own for a report page.
  ctx.statistics_reached = true;
}

std::optional<Ending> show_statistics(screens::RunContext& ctx) {
  return end_if(screens::statistics_screens(ctx), ctx.io, ctx.failure);
}

// The client files are the run's record of the statistics: a run that
// could not keep them has failed, though it ends in order.
std::optional<Ending> client_files(screens::RunContext& ctx) {
  if (auto ending = end_if(screens::write_client_files(ctx), ctx.io, ctx.failure)) return ending;
  ctx.client_files_written = true;
  return std::nullopt;
}

std::optional<Ending> plan(screens::RunContext& ctx) {
  return end_if(screens::portman(ctx), ctx.io, ctx.failure);
}

// A client with settings keeps the money-market screen's entries for the
// next run.
std::optional<Ending> money_market_entries(screens::RunContext& ctx) {
  return end_if(screens::keep_money_market_entries(ctx), ctx.io, ctx.failure);
}

// A client with settings is shown the portfolio recommended for them; the
// report's record and the recommended CSV are made from the same value.
void recommendation(screens::RunContext& ctx) {
  if (!ctx.settings) return;
  const optimiser::PlanRecommendation r = optimiser::plan_recommendation(ctx.plan, ctx.ws, *ctx.settings);
  screens::record_recommendation(ctx.plan, r, ctx.record, ctx.recommended_csv);
  screens::recommended_portfolio_screen(ctx, r);
}

void models(screens::RunContext& ctx) { screens::model(ctx); }

Ending run_stages(screens::RunContext& ctx) {
  code(ctx);
  if (auto ending = count(ctx)) return *ending;
  if (auto ending = data(ctx)) return *ending;
  screens::names_entry(ctx);
  statistics(ctx);
  if (auto ending = show_statistics(ctx)) return *ending;
  screens::client_settings(ctx);
  if (auto ending = client_files(ctx)) return *ending;
  if (auto ending = plan(ctx)) return *ending;
  if (auto ending = money_market_entries(ctx)) return *ending;
  recommendation(ctx);
  models(ctx);
  return orderly_end(ctx.io);
}

}  // namespace

int run_program(screen::Backend& backend, RunChoices choices, bool folder_locked) {
  screen::Screen io(backend);
  auto ctx = std::make_unique<screens::RunContext>(io);
  ctx->long_only = choices.long_only;
  ctx->settings_option = choices.settings;
  ctx->folder_locked = folder_locked;
  ctx->record.timestamp = report::iso8601_local_time_now();
  int status = kStatusNormal;
  std::string diagnostic;
  try {
    Ending ending = run_stages(*ctx);
    status = ending.status;
    diagnostic = std::move(ending.diagnostic);
  } catch (const screen::ProgramEnd& end) {
    status = end.status;
    diagnostic = end.diagnostic;
  } catch (const std::exception& e) {
    status = kStatusInternalError;
    diagnostic = std::string("quorvant: ") + e.what();
  }
  // A run that ended in order (ALT-X included) has still failed when the
  // capture file it began lacks screens it showed.
  if (status == kStatusNormal && ctx->capture.screens_lost()) {
    status = kStatusFileNotWritten;
    diagnostic = std::string("quorvant: ") + capture::kCaptureFile + " could not be written: " + ctx->capture.loss_reason();
  }
  // The report page follows every orderly end of a run that got as far as
  // its statistics, wherever it ended; a run that ended before them, or
  // before its optimum portfolios where an earlier page shows a plan, leaves
  // the page of the earlier run as it was. Not an internal error's.
  ReportLine report = ReportLine::none;
  std::vector<std::string> csv_files;
  if (status != kStatusInternalError && ctx->statistics_reached) {
    const ReportOutcome outcome = write_run_report(*ctx);
    const files::WriteOutcome& page = outcome.write;
    if (page.ok())
      report = outcome.earlier_unread ? ReportLine::kept_unread
               : outcome.kept_earlier ? ReportLine::kept_earlier
                                      : ReportLine::written;
    // Each failed run says one thing: the first failure.
    if (!page.ok() && status == kStatusNormal) {
      status = kStatusFileNotWritten;
      diagnostic = "quorvant: the report page " + page.path + " could not be written: " + page.reason();
    }
    // The plan's CSV files, written as the page is, of what the run showed.
    const PlanCsvOutcome csv = write_plan_csv_files(*ctx);
    csv_files = csv.written;
    if (!csv.write.ok() && status == kStatusNormal) {
      status = kStatusFileNotWritten;
      diagnostic = "quorvant: the CSV file " + csv.write.path + " could not be written: " + csv.write.reason();
    }
  }
  io.run_exit_hook();
  backend.finish(io.model());
  // Where the results are, for the user at the terminal; not into a pipe.
  if (isatty(STDOUT_FILENO))
    print_results(stdout, results_lines(*ctx, report, csv_files));
  if (!diagnostic.empty()) std::fprintf(stderr, "%s\n", diagnostic.c_str());
  return status;
}

}  // namespace qv::driver
