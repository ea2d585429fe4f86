#include "screens/recommended_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/figure_format.h"
#include "model/figure_scales.h"
#include "model/fixed_text.h"
#include "optimiser/plan_amounts.h"
#include "optimiser/plan_frontier.h"
#include "optimiser/recommendation_inputs.h"
#include "optimiser/recommended_portfolio.h"
#include "plantext/csv_text.h"
#include "plantext/recommendation_notes.h"
#include "plantext/recommended_csv.h"

namespace qv::screens {

namespace {

using optimiser::Cents;
using optimiser::HoldingsRequest;
using optimiser::PlanAmounts;
using optimiser::RecommendedPortfolio;

// The last column of each of the table's columns, whose figures and
// headings stand right-aligned there.
constexpr int kTangencyEnd = 16;
constexpr int kWeightEnd = 25;
constexpr int kAmountEnd = 39;
constexpr int kHeldEnd = 53;
constexpr int kTradeEnd = 67;
constexpr int kUnitsEnd = 80;
// Their widths, for the figures in them.
constexpr int kTangencyWidth = 10;
constexpr int kWeightWidth = 8;
constexpr int kMoneyWidth = 13;
constexpr int kUnitsWidth = 12;
// The two portfolios' figures above the table: the tangency portfolio's over
// the table's tangency weights, the recommendation's beside them.
constexpr int kRecommendedEnd = 29;

constexpr int kTableLine = 9;
constexpr int kNothingToInvestLine = 21;

// Text at a screen line and column, through the console as the other plan
// screens write their figures.
void put(screen::Screen& io, int line, int col, const std::string& text) {
  io.gotoxy(col, line);
  io.printf("%s", text.c_str());
}

// Text ending at column `end`; a text too long for the screen's left edge
// starts at column 1.
void put_right(screen::Screen& io, int line, int end, const std::string& text) {
  const int col = std::max(1, end - static_cast<int>(text.size()) + 1);
  put(io, line, col, text);
}

// A figure right-aligned in its column of `width`: one too wide for it shows
// as asterisks, as on the plan's other screens, rather than running into the
// column before it.
void put_figure(screen::Screen& io, int line, int end, int width, const std::string& text) {
  const bool fits = static_cast<int>(text.size()) <= width;
  put_right(io, line, end, fits ? text : std::string(static_cast<std::size_t>(width), '*'));
}

// A weight in percent, two decimals; a solver's tiny negative shows as 0.00.
std::string weight_text(double percent) { return plantext::csv_figure(percent, 2); }

std::string percent_text(double percent) { return marked_figure("%6.2f", percent, '%'); }

void show_measures(screen::Screen& io, const RecommendedPortfolio& r) {
  put_right(io, 3, kTangencyEnd, "TANGENCY");
  put_right(io, 3, kRecommendedEnd, "RECOMMENDED");
  const char* labels[] = {"RETURN", "RISK", "SHARPE"};
  for (int row = 0; row < 3; ++row) put(io, 4 + row, 1, labels[row]);
  auto column = [&](int end, const optimiser::PortfolioMeasures& m) {
    put_right(io, 4, end, percent_text(m.return_percent));
    put_right(io, 5, end, percent_text(m.risk_percent));
    put_right(io, 6, end, format_statistic("%6.2f", m.sharpe));
  };
  if (r.has_tangency) column(kTangencyEnd, r.tangency);
  column(kRecommendedEnd, r.recommended);
}

// One row of money: AMOUNT, HELD, TRADE and UNITS, each left blank when absent.
struct MoneyCells {
  std::optional<Cents> amount, held, trade;
  std::optional<long long> units;
};

void show_money(screen::Screen& io, int line, const MoneyCells& cells) {
  if (cells.amount) put_figure(io, line, kAmountEnd, kMoneyWidth, plantext::csv_money(*cells.amount));
  if (cells.held) put_figure(io, line, kHeldEnd, kMoneyWidth, plantext::csv_money(*cells.held));
  if (cells.trade) put_figure(io, line, kTradeEnd, kMoneyWidth, plantext::csv_money(*cells.trade));
  if (cells.units) put_figure(io, line, kUnitsEnd, kUnitsWidth, std::to_string(*cells.units));
}

// The screen's rows as the report's record keeps them: each investment, then
// the money market.
report::Recommendation recommendation_record(const PlanState& plan, const RecommendedPortfolio& r,
                                             const optimiser::RecommendationRate& rate,
                                             const HoldingsRequest& holdings, const PlanAmounts& amounts) {
  report::Recommendation record;
  record.rate_pct = rate.percent;
  record.rate_is_mm_return = rate.from_money_market_return;
  record.has_tangency = r.has_tangency;
  record.tangency_return_pct = r.tangency.return_percent;
  record.tangency_risk_pct = r.tangency.risk_percent;
  record.tangency_sharpe = r.tangency.sharpe;
  record.return_pct = r.recommended.return_percent;
  record.risk_pct = r.recommended.risk_percent;
  record.sharpe = r.recommended.sharpe;
  record.note = plantext::recommendation_note(r);
  record.limits_outside_money_market = r.limits_outside_money_market();
  record.invested = amounts.invested;
  const bool money = amounts.invested;
  for (int i = 1; i <= holdings.n; ++i) {
    report::RecommendationRow row;
    row.name = plan.data.a_str[i];
    row.tangency_pct = percent_from_fraction(r.tangency_w[i]);
    row.weight_pct = percent_from_fraction(r.w[i]);
    row.held_cents = holdings.held[i];
    if (money) {
      row.amount_cents = amounts.amount[i];
      row.trade_cents = amounts.trade[i];
      if (amounts.priced(holdings, i)) row.units = amounts.units[i];
    }
    record.rows.push_back(row);
  }
  report::RecommendationRow mm;
  mm.name = "MONEY MKT";
  mm.weight_pct = percent_from_fraction(r.money_market);
  mm.held_cents = holdings.money_market_held;
  if (money) {
    mm.amount_cents = amounts.money_market_amount;
    mm.trade_cents = amounts.money_market_trade;
  }
  record.rows.push_back(mm);
  record.total_cents = amounts.total;
  record.held_total_cents = amounts.held_total;
  record.trade_total_cents = amounts.trade_total;
  return record;
}

void show_table(screen::Screen& io, const report::Recommendation& record, bool has_tangency) {
  put(io, kTableLine, 1, "NAME");
  put_right(io, kTableLine, kTangencyEnd, "TANGENCY %");
  put_right(io, kTableLine, kWeightEnd, "WEIGHT %");
  put_right(io, kTableLine, kAmountEnd, "AMOUNT");
  put_right(io, kTableLine, kHeldEnd, "HELD");
  put_right(io, kTableLine, kTradeEnd, "TRADE");
  put_right(io, kTableLine, kUnitsEnd, "UNITS");
  int line = kTableLine;
  for (std::size_t k = 0; k < record.rows.size(); ++k) {
    const report::RecommendationRow& row = record.rows[k];
    ++line;
    put(io, line, 1, row.name);
    const bool money_market = k + 1 == record.rows.size();
    // The tangency portfolio holds no money market.
    if (has_tangency && !money_market)
      put_figure(io, line, kTangencyEnd, kTangencyWidth, weight_text(row.tangency_pct));
    put_figure(io, line, kWeightEnd, kWeightWidth, weight_text(row.weight_pct));
    show_money(io, line, {row.amount_cents, row.held_cents, row.trade_cents, row.units});
  }
  ++line;
  put(io, line, 1, "TOTAL");
  if (record.invested) show_money(io, line, {record.total_cents, record.held_total_cents, record.trade_total_cents, {}});
  else show_money(io, line, {{}, record.held_total_cents, {}, {}});
  // A plan holds at most nine investments, so the table ends by line 20.
  if (!record.invested) put(io, kNothingToInvestLine, 1, plantext::kNothingToInvest);
}

}  // namespace

RecommendationWorking work_out_recommendation(const PlanState& plan, const WorkingState& ws,
                                              const ClientSettings& settings) {
  const int n = std::clamp(plan.data.n, 0, kMaxInvestments);
  // The frontier the ten sets were taken from, within the client's limits.
  const Frontier frontier = optimiser::plan_frontier(plan, optimiser::weight_limits(settings, n));
  RecommendationWorking working;
  working.rate = optimiser::recommendation_rate(plan, ws);
  working.portfolio = optimiser::recommend_portfolio(plan, frontier, working.rate.percent, optimiser::client_target(settings));
  const HoldingsRequest holdings = optimiser::holdings_request(settings, n, working.portfolio);
  const PlanAmounts amounts = optimiser::plan_amounts(holdings);
  working.record = recommendation_record(plan, working.portfolio, working.rate, holdings, amounts);
  working.csv = plantext::recommended_csv(plan, working.portfolio, holdings, amounts);
  return working;
}

void recommended_portfolio_screen(RunContext& ctx) {
  auto& io = ctx.io;
  const RecommendationWorking working = work_out_recommendation(ctx.plan, ctx.ws, *ctx.settings);
  const RecommendedPortfolio& r = working.portfolio;
  const optimiser::RecommendationRate& rate = working.rate;
  const report::Recommendation& record = working.record;

  io.clrscr();
  put(io, 1, 1, "RECOMMENDED PORTFOLIO");
  put(io, 1, 41,
      "RATE " + fixed_text(rate.percent, 5, 2) + "% " + (rate.from_money_market_return ? "(MM RETURN)" : "(TBL MEAN)"));
  show_measures(io, r);
  put(io, 7, 1, record.note);
  if (record.limits_outside_money_market) put(io, 8, 1, plantext::kLimitsOutsideMoneyMarket);
  show_table(io, record, r.has_tangency);

  ctx.record.recommendation = record;
  ctx.recommended_csv = working.csv;
  ctx.capture.afilescr();
  io.tput(22, 30, "PRESS RETURN TO CONTINUE");
  io.keyin();
}

}  // namespace qv::screens
