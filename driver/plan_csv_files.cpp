/*
 * Puts the CSV texts a run left in its context on disk, at most two files named from the client
 * code, both through the same replacing routine.
 */
#include "driver/plan_csv_files.h"

#include "plantext/csv_file_names.h"

namespace qv::driver {

// As the report page is written: a temporary beside the file put in its
// place.
files::WriteOutcome replace_csv(const std::string& name, const std::string& text) {
  return files::replace_file({name, text, files::replacement_mode(name, 0)}, files::Durability::unflushed);
}

PlanCsvOutcome write_plan_csv_files(const screens::RunContext& ctx) {
  PlanCsvOutcome outcome;
  const std::string& code = ctx.record.client_code;
  const std::pair<const std::optional<std::string>*, std::string> files[] = {
      {&ctx.plan_csv, plantext::plan_csv_file_name(code)},
      {&ctx.recommended_csv, plantext::recommended_csv_file_name(code)}};
  for (const auto& [text, name] : files) {
    if (!text->has_value()) continue;
    const files::WriteOutcome write = replace_csv(name, **text);
    if (!write.ok()) {
      // The first failure is the one kept, but the loop goes on: when the plan's file fails, the
      // recommendation is still tried and, if written, listed.
      if (outcome.write.ok()) outcome.write = write;
      continue;
    }
    outcome.written.push_back(name);
  }
  return outcome;
}

}  // namespace qv::driver
