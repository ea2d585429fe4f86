#include "plantext/recommended_csv.h"

#include <algorithm>
#include <vector>

#include "model/figure_scales.h"
#include "plantext/csv_text.h"

namespace qv::plantext {

namespace {

constexpr int kDecimals = 4;

std::string figure(double value) { return csv_figure(value, kDecimals); }

// Columns ITEM, TANGENCY, RECOMMENDED, AMOUNT, HELD, TRADE, UNITS.
using Row = std::vector<std::string>;

Row measure_row(const char* item, double tangency, double recommended, bool has_tangency) {
  return {item, has_tangency ? figure(tangency) : "", figure(recommended), "", "", "", ""};
}

}  // namespace

std::string recommended_csv(const PlanState& plan, const optimiser::RecommendedPortfolio& recommendation,
                            const optimiser::HoldingsRequest& holdings, const optimiser::PlanAmounts& amounts) {
  std::string out;
  append_csv_row(out, {"ITEM", "TANGENCY", "RECOMMENDED", "AMOUNT", "HELD", "TRADE", "UNITS"});
  append_csv_row(out, {"RATE %", figure(recommendation.rate_percent), "", "", "", "", ""});
  const bool t = recommendation.has_tangency;
  const auto& tangency = recommendation.tangency;
  const auto& recommended = recommendation.recommended;
  append_csv_row(out, measure_row("RETURN %", tangency.return_percent, recommended.return_percent, t));
  append_csv_row(out, measure_row("RISK %", tangency.risk_percent, recommended.risk_percent, t));
  append_csv_row(out, measure_row("SHARPE", tangency.sharpe, recommended.sharpe, t));

  // Without money to invest the amounts, trades and units have no value.
  const bool money = amounts.invested;
  auto money_cell = [&](optimiser::Cents cents) { return money ? csv_money(cents) : std::string(); };
  const int n = std::clamp(plan.data.n, 0, kMaxInvestments);
  for (int i = 1; i <= n; ++i) {
    const bool priced = amounts.priced(holdings, i);
    append_csv_row(out, {shown_name(plan.data.a_str[i]), t ? figure(percent_from_fraction(recommendation.tangency_w[i])) : "",
                         figure(percent_from_fraction(recommendation.w[i])), money_cell(amounts.amount[i]),
                         csv_money(holdings.held[i]), money_cell(amounts.trade[i]),
                         money && priced ? std::to_string(amounts.units[i]) : ""});
  }
  append_csv_row(out, {"MONEY MARKET", "", figure(percent_from_fraction(recommendation.money_market)),
                       money_cell(amounts.money_market_amount), csv_money(holdings.money_market_held),
                       money_cell(amounts.money_market_trade), ""});
  append_csv_row(out, {"TOTAL", "", "", money_cell(amounts.total), csv_money(amounts.held_total),
                       money_cell(amounts.trade_total), ""});
  return out;
}

}  // namespace qv::plantext
