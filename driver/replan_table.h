// The re-plan's table of what changed: a line per client, aligned within 80
// columns under a heading, a closing line, and the same table as CSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/plan_state.h"

namespace qv::driver {

// How a client's largest weight change since its earlier plan is known.
enum class MoveKind {
  points,    // `move` holds it
  new_plan,  // no earlier plan to hold the new one beside
  unknown    // an earlier plan stands there but could not be read
};

// One client's line.
struct ReplanLine {
  std::string code;  // 4 characters, filled with blanks
  // Why the client could not be re-planned, in the screens' words; no value
  // when it was.
  std::optional<std::string> problem;
  int investments = 0;
  std::string rule;  // the rule of its sets: closed, minvar, long-only, limits or one-mix
  // The recommended portfolio's return and risk in percent and the money it
  // trades (the sum of its investments' trades, each counted positive), for
  // a client with settings; the money only where there is money to invest.
  std::optional<double> return_pct, risk_pct;
  std::optional<long long> traded_cents;
  MoveKind move_kind = MoveKind::new_plan;
  long long move = 0;  // ten-thousandths of a percentage point
};

// A move at or above this many points counts as a call to make.
inline constexpr int kLargeMovePoints = 5;

// The heading and a line per client, each ended by "\n".
std::string table_text(const std::vector<ReplanLine>& lines);
// "re-planned 298 of 300 clients; 41 move a weight by 5 points or more",
// with "\n"; a dry run says that it wrote nothing.
std::string closing_line(const std::vector<ReplanLine>& lines, bool dry_run);
// The same table as CSV (RFC 4180, CR LF), for replan.csv.
std::string table_csv(const std::vector<ReplanLine>& lines);

// The word of a sets rule, for the SETS column.
std::string rule_word(SetsMethod method);

}  // namespace qv::driver
