/*
 * Writes the recommended portfolio as rows of nine cells: the rate and measures, then the
 * investments, the money market and the totals. Figures that are doubles go through csv_figure,
 * while money, units sold with a whole holding and weights after the trades are worked out in
 * integers to stay exact. recommended_csv_weights reads this text back by its ITEM, RECOMMENDED,
 * SHARPE and TOTAL labels, so these and the row order must change together with that reader.
 */
#include "plantext/recommended_csv.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/figure_scales.h"
#include "optimiser/whole_units.h"
#include "plantext/csv_text.h"

namespace qv::plantext {

namespace {

constexpr int kDecimals = 4;

std::string figure(double value) { return csv_figure(value, kDecimals); }

// Columns ITEM, TANGENCY, RECOMMENDED, TARGET, AMOUNT, HELD, TRADE, UNITS,
// WEIGHT AFTER %.
using Row = std::vector<std::string>;

// The tangency cell stays empty when there is no such portfolio, so its unset figures are not
// shown as results; the six empty cells keep the row at nine.
Row measure_row(const char* item, double tangency, double recommended, bool has_tangency) {
  return {item, has_tangency ? figure(tangency) : "", figure(recommended), "", "", "", "", "", ""};
}

// The units sold with the whole holding, exactly to six decimals:
// "-1.368495".
std::string units_sold_text(optimiser::Cents held, optimiser::PriceTicks price) {
  const optimiser::UnitCount units = optimiser::units_in(held, price);
  char text[40];
  // The millionths are padded to six digits: 1 whole and 5 millionths must read -1.000005, not
  // -1.5. The casts match the long long that the format expects.
  std::snprintf(text, sizeof text, "-%lld.%06lld", static_cast<long long>(units.whole),
                static_cast<long long>(units.micro));
  return text;
}

// amount / total in percent to four decimals, halves up, exactly: the
// figures are whole cents, so no binary fraction decides a half. total > 0.
std::string weight_after_text(optimiser::Cents amount, optimiser::Cents total) {
  // A negative amount is shown as a weight of 0, which also keeps the rounding below on
  // non-negative numbers.
  const long long a = std::max<long long>(0, amount);
  // Ten-thousandths of a percent: amount x 10^6 / total, at most 10^6 x a
  // total below 10^12, within 64 bits.
  const long long scaled = (a * 1000000 + total / 2) / total;
  char text[32];
  // Splits the ten-thousandths at the point: 1 cent of 3 gives (1000000 + 1) / 3 = 333333, shown
  // as 33.3333. The padding keeps 50005 as 5.0005.
  std::snprintf(text, sizeof text, "%lld.%04lld", scaled / 10000, scaled % 10000);
  return text;
}

}  // namespace

std::string recommended_csv(const PlanState& plan, const optimiser::PlanRecommendation& plan_recommendation) {
  const optimiser::RecommendedPortfolio& recommendation = plan_recommendation.portfolio;
  const optimiser::HoldingsRequest& holdings = plan_recommendation.holdings;
  const optimiser::PlanAmounts& amounts = plan_recommendation.amounts;
  std::string out;
  append_csv_row(out, {"ITEM", "TANGENCY", "RECOMMENDED", "TARGET", "AMOUNT", "HELD", "TRADE", "UNITS",
                       "WEIGHT AFTER %"});
  append_csv_row(out, {"RATE %", figure(recommendation.rate_percent), "", "", "", "", "", "", ""});
  const bool t = recommendation.has_tangency;
  const auto& tangency = recommendation.tangency;
  const auto& recommended = recommendation.recommended;
  append_csv_row(out, measure_row("RETURN %", tangency.return_percent, recommended.return_percent, t));
  append_csv_row(out, measure_row("RISK %", tangency.risk_percent, recommended.risk_percent, t));
  append_csv_row(out, measure_row("SHARPE", tangency.sharpe, recommended.sharpe, t));

  // Without money to invest the amounts, trades and units have no value.
  const bool money = amounts.invested;
  // Blanks the cells that depend on invested money. The HELD column bypasses it and is written in
  // every case, since holdings are an input and not a result.
  auto money_cell = [&](optimiser::Cents cents) { return money ? csv_money(cents) : std::string(); };
  // weight_after_text divides by the total, so it must not be called when nothing is invested.
  auto weight_after = [&](optimiser::Cents cents) {
    return money ? weight_after_text(cents, amounts.total) : std::string();
  };
  auto units_cell = [&](int i) {
    if (!money || !amounts.priced(holdings, i)) return std::string();
    // The whole-unit count is 0 for a sale of the whole holding, so the units are worked out again
    // from the holding and its price.
    if (amounts.sells_all[i]) return units_sold_text(holdings.held[i], holdings.price[i]);
    return std::to_string(amounts.units[i]);
  };
  // Investments are numbered from 1, and the clamp keeps the loop within kMaxInvestments whatever
  // count the plan carries.
  const int n = std::clamp(plan.data.n, 0, kMaxInvestments);
  for (int i = 1; i <= n; ++i)
    append_csv_row(out, {shown_name(plan.data.a_str[i]), t ? figure(percent_from_fraction(recommendation.tangency_w[i])) : "",
                         figure(percent_from_fraction(recommendation.w[i])), money_cell(amounts.target[i]),
                         money_cell(amounts.amount[i]), csv_money(holdings.held[i]), money_cell(amounts.trade[i]),
                         units_cell(i), weight_after(amounts.amount[i])});
  append_csv_row(out, {"MONEY MARKET", "", figure(percent_from_fraction(recommendation.money_market)),
                       money_cell(amounts.money_market_target), money_cell(amounts.money_market_amount),
                       csv_money(holdings.money_market_held), money_cell(amounts.money_market_trade), "",
                       weight_after(amounts.money_market_amount)});
  // The weight columns stay empty here, and the label tells recommended_csv_weights that the
  // weights are over.
  append_csv_row(out, {"TOTAL", "", "", money_cell(amounts.total), money_cell(amounts.total),
                       csv_money(amounts.held_total), money_cell(amounts.trade_total), "", ""});
  return out;
}

}  // namespace qv::plantext
