/*
 * Lays the clients' results out twice, as text in fixed columns and as CSV, and counts them for a
 * closing line. Both layouts format their figures through the same helpers, so a figure reads
 * alike in both unless it is too wide for its text column. A client with a problem shows that in
 * place of its figures. The functions only build strings; printing and writing are left to the
 * caller.
 */
#include "driver/replan_table.h"

#include "plantext/csv_text.h"

namespace qv::driver {

namespace {

// The columns: the last column of each, where its figures and heading end
// (CODE and SETS start at theirs).
constexpr std::size_t kCodeColumn = 0;
// An end is the offset just past the last character: a count of 12 with end 8 fills offsets 6 and
// 7. The widths passed to put_right keep a gap before each column, so an end and its width must be
// changed together, in the heading and in the lines.
constexpr std::size_t kCountEnd = 8;
constexpr std::size_t kRuleColumn = 10;
constexpr std::size_t kReturnEnd = 28;
constexpr std::size_t kRiskEnd = 38;
constexpr std::size_t kTradeEnd = 54;
constexpr std::size_t kMoveEnd = 62;
constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kProblemColumn = 6;

constexpr long long kPerPoint = 10000;  // a move is in ten-thousandths of a point

void put_at(std::string& line, std::size_t column, const std::string& text) {
  // The line grows with blanks first, since replace throws when the column lies past the end of
  // the string.
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

// `text` ending at column `end`, or asterisks where it would reach the
// column before.
void put_right(std::string& line, std::size_t end, std::size_t width, const std::string& text) {
  const std::string shown = text.size() <= width ? text : std::string(width, '*');
  // The width must not exceed the end, or this unsigned subtraction would wrap.
  put_at(line, end - shown.size(), shown);
}

std::string percent(double value) { return plantext::csv_figure(value, 2); }

// The move at the two decimals it is shown with, a half rounded up: the
// moves are exact, so the count of large moves goes by the figures shown.
long long shown_move_hundredths(const ReplanLine& l) { return (l.move + kPerPoint / 200) / (kPerPoint / 100); }

std::string move_text(const ReplanLine& l) {
  switch (l.move_kind) {
    case MoveKind::new_plan:
      return "new";
    case MoveKind::unknown:
      return "?";
    case MoveKind::points:
      break;
  }
  // csv_money takes hundredths, so hundredths of a point go through it as cents do.
  return plantext::csv_money(shown_move_hundredths(l));
}

bool moves_much(const ReplanLine& l) {
  // Goes by the rounded figure: a move of 49950 is 500 hundredths, shown as 5.00, and counts as
  // large; 49949 gives 499 and does not.
  return !l.problem && l.move_kind == MoveKind::points && shown_move_hundredths(l) >= kLargeMovePoints * 100;
}

std::string trimmed_code(const std::string& code) { return plantext::shown_name(code); }

std::string plural(std::size_t count, const char* one, const char* more) { return count == 1 ? one : more; }

}  // namespace

std::string rule_word(SetsMethod method) {
  switch (method) {
    case SetsMethod::closed_form:
      return "closed";
    case SetsMethod::closed_form_from_minimum_variance:
      return "minvar";
    case SetsMethod::within_limits:
      return "limits";
    case SetsMethod::limits_one_mix:
      return "one-mix";
    // A method without a case of its own reads as long-only, so a new one needs its word here.
    default:
      return "long-only";
  }
}

std::string table_text(const std::vector<ReplanLine>& lines) {
  std::string heading;
  put_at(heading, kCodeColumn, "CODE");
  put_right(heading, kCountEnd, 3, "N");
  put_at(heading, kRuleColumn, "SETS");
  put_right(heading, kReturnEnd, 8, "RETURN %");
  put_right(heading, kRiskEnd, 8, "RISK %");
  put_right(heading, kTradeEnd, 14, "TRADE");
  put_right(heading, kMoveEnd, 6, "MOVE");
  std::string out = heading + "\n";
  for (const ReplanLine& l : lines) {
    std::string line;
    put_at(line, kCodeColumn, l.code);
    // The problem is tested first because a client whose files could not be written has figures as
    // well.
    if (l.problem) {
      // Cut to 74 characters to keep the line within 80; the CSV holds the whole text.
      put_at(line, kProblemColumn, l.problem->substr(0, kLineWidth - kProblemColumn));
    } else {
      put_right(line, kCountEnd, 3, std::to_string(l.investments));
      put_at(line, kRuleColumn, l.rule);
      if (l.return_pct) put_right(line, kReturnEnd, 8, percent(*l.return_pct));
      if (l.risk_pct) put_right(line, kRiskEnd, 8, percent(*l.risk_pct));
      // Tests for a value, not for zero, so a plan that trades nothing shows its zero while one
      // without money to invest stays blank.
      if (l.traded_cents) put_right(line, kTradeEnd, 14, plantext::csv_money(*l.traded_cents));
      put_right(line, kMoveEnd, 6, move_text(l));
    }
    out += plantext::shown_name(line) + "\n";
  }
  return out;
}

std::string closing_line(const std::vector<ReplanLine>& lines, bool dry_run) {
  std::size_t planned = 0, moving = 0;
  for (const ReplanLine& l : lines) {
    if (!l.problem) ++planned;
    if (moves_much(l)) ++moving;
  }
  std::string out = (dry_run ? "would re-plan " : "re-planned ") + std::to_string(planned) + " of " +
                    std::to_string(lines.size()) + plural(lines.size(), " client; ", " clients; ") +
                    std::to_string(moving) + plural(moving, " moves", " move") + " a weight by " +
                    std::to_string(kLargeMovePoints) + " points or more";
  if (dry_run) out += " (dry run: no file written)";
  return out + "\n";
}

std::string table_csv(const std::vector<ReplanLine>& lines) {
  std::string out;
  plantext::append_csv_row(out, {"CODE", "INVESTMENTS", "SETS", "RETURN %", "RISK %", "TRADE", "MOVE", "PROBLEM"});
  for (const ReplanLine& l : lines) {
    if (l.problem) {
      // Six empty cells keep the problem in the eighth column, under its heading.
      plantext::append_csv_row(out, {trimmed_code(l.code), "", "", "", "", "", "", *l.problem});
      continue;
    }
    plantext::append_csv_row(out, {trimmed_code(l.code), std::to_string(l.investments), l.rule,
                                   l.return_pct ? percent(*l.return_pct) : "", l.risk_pct ? percent(*l.risk_pct) : "",
                                   l.traded_cents ? plantext::csv_money(*l.traded_cents) : "", move_text(l), ""});
  }
  return out;
}

}  // namespace qv::driver
