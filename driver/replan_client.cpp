#include "driver/replan_client.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/read_failure_text.h"
#include "clientfiles/stored_settings.h"
#include "driver/plan_csv_files.h"
#include "driver/report_page.h"
#include "files/regular_file.h"
#include "model/fields.h"
#include "optimiser/plan_recommendation.h"
#include "optimiser/plan_setup.h"
#include "plantext/csv_file_names.h"
#include "plantext/csv_text.h"
#include "plantext/plan_weights.h"
#include "report/local_time.h"
#include "report/report_file.h"
#include "screens/entry_screens.h"
#include "screens/plan_results.h"
#include "screens/report_record.h"
#include "screens/settings_screen.h"
#include "stats/statistics.h"

namespace qv::driver {

namespace {

// A field's refusal as the re-plan's line gives it, after what was refused:
// "GOVT NOT IN DATAZ" of "NOT IN DATAZ - PLEASE RE-ENTER".
std::string refused(std::string_view what, std::string_view refusal) {
  const std::string_view ask = " - PLEASE RE-ENTER";
  if (refusal.size() >= ask.size() && refusal.substr(refusal.size() - ask.size()) == ask)
    refusal.remove_suffix(ask.size());
  return std::string(what) + " " + std::string(refusal);
}

// Everything a client's re-plan works on and leaves, until it is written.
struct ClientPlan {
  WorkingState ws;
  clientfiles::ClientFileNames files;
  PlanState plan;
  std::optional<ClientSettings> settings;
  report::RunReport record;
  std::optional<std::string> plan_csv;
  std::optional<std::string> recommended_csv;
  std::vector<clientfiles::DosText> client_files;
};

// The stages of the run before the plan, as Enter through every field
// leaves them: the code, the stored names and count, the statistics and the
// settings. Why the client cannot be planned, or nothing.
std::optional<std::string> take_client(const std::string& code, const stats::ReturnRecords& returns, ClientPlan& c) {
  WorkingState& ws = c.ws;
  copy_bounded(ws.namee, code);
  clientfiles::filenam(ws.namee, c.files);
  for (const char* name : {c.files.vfile1, c.files.vfile2, c.files.vfile3, c.files.vfile4})
    if (!clientfiles::name_exists(name)) return std::string(name) + " NOT FOUND";
  c.record.client_code = ws.namee;
  c.record.timestamp = report::iso8601_local_time_now();

  // The settings file is read with the names file, as a run reads it: a
  // file that cannot be read is never taken for one that is not there.
  if (const clientfiles::ReadResult names = clientfiles::bldfile(ws, c.files); !names.ok())
    return clientfiles::unreadable_file_text(names.path, names.reason);
  const clientfiles::StoredSettings stored = clientfiles::read_stored_settings(c.files.vfile5);
  if (stored.state == clientfiles::StoredSettingsState::unreadable)
    return clientfiles::unreadable_file_text(c.files.vfile5, stored.reason);
  if (const char* refusal = screens::take_count(ws)) return refused("NUMBER OF INVESTMENTS", refusal);
  for (int k = 1; k <= ws.vbls; ++k)
    if (const char* refusal = screens::keep_stored_name(k, ws, returns))
      return refused(plantext::shown_name(std::string_view(ws.namx, strnlen(ws.namx, kNameLength))), refusal);
  ws.obvs = kPeriods;

  stats::take_statistics(returns, ws);
  c.record.statistics = screens::statistics_record(ws);

  if (stored.state != clientfiles::StoredSettingsState::none) {
    screens::KeptSettings kept = screens::settings_kept_through(stored, screens::investment_names(ws));
    if (!kept.settings) return std::string(c.files.vfile5) + " HOLDS NO USABLE SETTINGS: " + kept.problem;
    c.settings = std::move(kept.settings);
  }
  return std::nullopt;
}

// The client files as the run would write them, the plan formed from their
// figures, and what the plan's screens leave for the page and the CSV
// files. Why no plan can be formed, or nothing.
std::optional<std::string> form_plan(ClientPlan& c, const stats::ReturnRecords& returns, bool long_only) {
  c.client_files = clientfiles::client_file_set(c.ws, c.files, c.plan.data.covar, c.settings ? &*c.settings : nullptr);
  clientfiles::read_plan_inputs(c.client_files, c.plan);
  const PlanSets& sets = screens::form_sets(c.plan, c.ws, long_only, c.settings);
  if (sets.setup != SetupOutcome::ok) return optimiser::setup_failure_reason(sets.setup, c.plan);
  if (!sets.formed) return std::string("NO REQUIRED RETURN KEEPS EVERY WEIGHT BETWEEN 0 AND 1");

  const optimiser::OptimumPortfolios figures =
      screens::record_optimum_portfolios(c.plan, c.ws, c.settings, c.record, c.plan_csv);
  // The money-market screen with Enter through both fields.
  screens::keep_money_market_fields(c.plan, c.settings);
  screens::record_money_market(c.plan, figures, c.record, c.plan_csv);
  if (c.settings)
    screens::record_recommendation(c.plan, optimiser::plan_recommendation(c.plan, c.ws, *c.settings), c.record,
                                   c.recommended_csv);
  record_run_facts(c.record, c.ws, c.plan, returns);
  c.record.replanned = true;
  return std::nullopt;
}

// The plan's line of the table: its figures, and its largest weight change
// from the earlier plan's CSV file `earlier` (none there: a new plan).
void describe(const ClientPlan& c, const files::FileRead& earlier, ReplanLine& line) {
  line.investments = c.plan.data.n;
  line.rule = rule_word(c.plan.solution.sets.sets_method);
  if (const auto& r = c.record.recommendation) {
    line.return_pct = r->return_pct;
    line.risk_pct = r->risk_pct;
    if (r->invested) {
      long long traded = 0;
      // The investments' trades; the money market takes what is left of them.
      for (std::size_t k = 0; k + 1 < r->rows.size(); ++k) traded += std::llabs(r->rows[k].trade_cents.value_or(0));
      line.traded_cents = traded;
    }
  }
  const bool no_earlier =
      !earlier.ok() && earlier.failure == files::ReadFailure::cannot_open && earlier.error == ENOENT;
  if (no_earlier) {
    line.move_kind = MoveKind::new_plan;
    return;
  }
  auto weights = [&](std::string_view text) {
    return c.settings ? plantext::recommended_csv_weights(text) : plantext::sets_csv_weights(text);
  };
  const auto before = earlier.ok() ? weights(earlier.bytes) : std::nullopt;
  const auto now = weights(c.settings ? *c.recommended_csv : *c.plan_csv);
  if (!before || !now) {
    line.move_kind = MoveKind::unknown;
    return;
  }
  line.move_kind = MoveKind::points;
  line.move = plantext::largest_weight_change(*before, *now);
}

// "AB.html COULD NOT BE WRITTEN: No space left on device".
std::string not_written(const files::WriteOutcome& write) {
  return write.path + " COULD NOT BE WRITTEN: " + write.reason();
}

// Writes what the run writes, in its order: the client files, the report
// page, the CSV files. The first failure, or nothing.
std::optional<std::string> write_plan(const ClientPlan& c, const files::FileRead* earlier_recommended) {
  if (const files::WriteOutcome set = clientfiles::write_dos_texts_atomically(c.client_files); !set.ok())
    return "CLIENT FILE " + not_written(set);
  std::optional<std::string> failure;
  const ReportOutcome page = write_report(c.record);
  if (!page.write.ok()) failure = not_written(page.write);
  const std::string& code = c.record.client_code;
  if (const files::WriteOutcome csv = replace_csv(plantext::plan_csv_file_name(code), *c.plan_csv);
      !csv.ok() && !failure)
    failure = not_written(csv);
  if (c.recommended_csv) {
    // The recommendation it replaces is kept, once it changes.
    if (earlier_recommended != nullptr && earlier_recommended->ok() &&
        earlier_recommended->bytes != *c.recommended_csv) {
      const files::WriteOutcome kept =
          replace_csv(plantext::earlier_recommended_csv_file_name(code), earlier_recommended->bytes);
      if (!kept.ok()) return failure ? failure : not_written(kept);
    }
    if (const files::WriteOutcome csv = replace_csv(plantext::recommended_csv_file_name(code), *c.recommended_csv);
        !csv.ok() && !failure)
      failure = not_written(csv);
  }
  return failure;
}

}  // namespace

ClientReplan replan_client(const std::string& code, const stats::ReturnRecords& returns, ClientReplanChoices choices) {
  ClientReplan result;
  result.line.code = code;
  // Large: the plan's state holds every matrix of the optimiser.
  auto c = std::make_unique<ClientPlan>();
  if (auto problem = take_client(code, returns, *c)) {
    result.line.problem = std::move(problem);
    return result;
  }
  if (auto problem = form_plan(*c, returns, choices.long_only)) {
    result.line.problem = std::move(problem);
    return result;
  }
  const std::string earlier_name = c->settings ? plantext::recommended_csv_file_name(c->record.client_code)
                                               : plantext::plan_csv_file_name(c->record.client_code);
  const files::FileRead earlier = files::read_regular_file(earlier_name);
  describe(*c, earlier, result.line);
  if (!choices.write) return result;
  if (auto failure = write_plan(*c, c->settings ? &earlier : nullptr)) {
    result.line.problem = std::move(failure);
    result.write_failed = true;
  }
  return result;
}

}  // namespace qv::driver
