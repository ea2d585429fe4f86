#include "screens/recommended_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/figure_format.h"
#include "model/figure_scales.h"
#include "model/fixed_text.h"
#include "plantext/csv_text.h"
#include "plantext/recommendation_notes.h"
#include "screens/plan_results.h"

namespace qv::screens {

namespace {

using optimiser::Cents;
using optimiser::PlanAmounts;
using optimiser::PlanRecommendation;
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

// UNITS of a sale of the whole holding that is not a whole number of units.
constexpr const char* kSellAll = "SELL ALL";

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
  std::optional<std::string> units;
};

void show_money(screen::Screen& io, int line, const MoneyCells& cells) {
  if (cells.amount) put_figure(io, line, kAmountEnd, kMoneyWidth, plantext::csv_money(*cells.amount));
  if (cells.held) put_figure(io, line, kHeldEnd, kMoneyWidth, plantext::csv_money(*cells.held));
  if (cells.trade) put_figure(io, line, kTradeEnd, kMoneyWidth, plantext::csv_money(*cells.trade));
  if (cells.units) put_figure(io, line, kUnitsEnd, kUnitsWidth, *cells.units);
}

// Whole units, or the sale of a whole holding that is not a whole number of
// units.
std::string units_text(const PlanAmounts& a, int i) {
  return a.sells_all[i] ? std::string(kSellAll) : std::to_string(a.units[i]);
}

// The table: each investment, the money market, the total. Without money to
// invest only what is held is shown.
void show_table(screen::Screen& io, const PlanState& plan, const PlanRecommendation& r) {
  put(io, kTableLine, 1, "NAME");
  put_right(io, kTableLine, kTangencyEnd, "TANGENCY %");
  put_right(io, kTableLine, kWeightEnd, "WEIGHT %");
  put_right(io, kTableLine, kAmountEnd, "AMOUNT");
  put_right(io, kTableLine, kHeldEnd, "HELD");
  put_right(io, kTableLine, kTradeEnd, "TRADE");
  put_right(io, kTableLine, kUnitsEnd, "UNITS");
  const RecommendedPortfolio& p = r.portfolio;
  const PlanAmounts& a = r.amounts;
  const bool money = a.invested;
  int line = kTableLine;
  for (int i = 1; i <= r.holdings.n; ++i) {
    ++line;
    put(io, line, 1, plan.data.a_str[i]);
    // The tangency portfolio holds no money market.
    if (p.has_tangency) put_figure(io, line, kTangencyEnd, kTangencyWidth, weight_text(percent_from_fraction(p.tangency_w[i])));
    put_figure(io, line, kWeightEnd, kWeightWidth, weight_text(percent_from_fraction(p.w[i])));
    MoneyCells cells{{}, r.holdings.held[i], {}, {}};
    if (money) {
      cells.amount = a.amount[i];
      cells.trade = a.trade[i];
      if (a.priced(r.holdings, i)) cells.units = units_text(a, i);
    }
    show_money(io, line, cells);
  }
  ++line;
  put(io, line, 1, "MONEY MKT");
  put_figure(io, line, kWeightEnd, kWeightWidth, weight_text(percent_from_fraction(p.money_market)));
  if (money) show_money(io, line, {a.money_market_amount, r.holdings.money_market_held, a.money_market_trade, {}});
  else show_money(io, line, {{}, r.holdings.money_market_held, {}, {}});
  ++line;
  put(io, line, 1, "TOTAL");
  if (money) show_money(io, line, {a.total, a.held_total, a.trade_total, {}});
  else show_money(io, line, {{}, a.held_total, {}, {}});
  // A plan holds at most nine investments, so the table ends by line 20.
  if (!money) put(io, kNothingToInvestLine, 1, plantext::kNothingToInvest);
}

}  // namespace

void recommended_portfolio_screen(RunContext& ctx, const PlanRecommendation& r) {
  auto& io = ctx.io;
  const PlanState& plan = ctx.plan;

  io.clrscr();
  put(io, 1, 1, "RECOMMENDED PORTFOLIO");
  put(io, 1, 41,
      "RATE " + fixed_text(r.rate.percent, 5, 2) + "% " + (r.rate.from_money_market_return ? "(MM RETURN)" : "(TBL MEAN)"));
  show_measures(io, r.portfolio);
  put(io, 7, 1, plantext::recommendation_note(r.portfolio));
  if (r.portfolio.limits_outside_money_market()) put(io, 8, 1, plantext::kLimitsOutsideMoneyMarket);
  show_table(io, plan, r);

  ctx.capture.afilescr();
  io.tput(22, 30, "PRESS RETURN TO CONTINUE");
  io.keyin();
}

}  // namespace qv::screens
