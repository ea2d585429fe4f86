// The recommended portfolio: the best mix of the plan over the money-market
// rate, or the one that meets the client's target, and what to buy and sell.
#include <cmath>
#include <optional>

#include "report/html_text.h"
#include "report/money_text.h"
#include "report/page_sections.h"
#include "report/screen_figures.h"
#include "report/series_shades.h"
#include "report/weight_bars.h"

namespace qv::report::sections {

namespace {

// The tangency and recommended percentages and the rate in the note all pass through here, so they
// share one format.
std::string percent_figure(double value) { return marked_screen_figure("%5.2f", value, '%'); }

// Tests whether an amount is present, not its value: zero cents still goes through money_text, and
// only a missing amount leaves the cell blank.
std::string money_cell(const std::optional<long long>& cents) { return cents ? money_text(*cents) : ""; }

// The whole-holding case comes first because such a row carries no units and would otherwise come
// out blank. A plus sign is added to purchases only, since std::to_string writes the minus itself:
// 12 gives "+12", -3 gives "-3" and 0 stays "0".
std::string units_cell(const RecommendationRow& row) {
  if (row.sells_all) return "Sell all";
  if (!row.units) return "";
  return *row.units > 0 ? "+" + std::to_string(*row.units) : std::to_string(*row.units);
}

void figures_table(std::string& out, const Recommendation& r) {
  out += "<table class=\"figures\" id=\"recommendation-figures\">\n<thead><tr><th scope=\"col\"></th>"
         "<th scope=\"col\">Tangency (T)</th><th scope=\"col\">Recommended</th></tr></thead>\n<tbody>\n";
  struct Row {
    const char* heading;
    double tangency, recommended;
    bool percent;
  };
  const Row rows[] = {{"Return", r.tangency_return_pct, r.return_pct, true},
                      {"Risk", r.tangency_risk_pct, r.risk_pct, true},
                      {"Sharpe ratio", r.tangency_sharpe, r.sharpe, false}};
  for (const Row& row : rows) {
    out += "<tr>";
    row_heading(out, row.heading);
    // The Sharpe ratio is a plain number, so it skips the percent format. For a recommended
    // portfolio without risk it is NaN, and that is what screen_figure receives.
    const auto shown = [&](double v) { return row.percent ? percent_figure(v) : screen_figure("%.2f", v); };
    // Without a tangency portfolio its fields keep their defaults of 0, which would read as real
    // results; a dash stands there instead.
    figure_cell(out, r.has_tangency ? shown(row.tangency) : "&#8212;");
    figure_cell(out, shown(row.recommended));
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

void holdings_table(std::string& out, const Recommendation& r, const InvestmentNames& names) {
  out += "<table class=\"figures wide\" id=\"recommendation-table\">\n<thead><tr><th scope=\"col\">Investment</th>"
         "<th scope=\"col\">In T %</th><th scope=\"col\">Weight %</th><th scope=\"col\">Amount</th>"
         "<th scope=\"col\">Held</th><th scope=\"col\">Trade</th><th scope=\"col\">Units</th>"
         "<th scope=\"col\">Price</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const RecommendationRow& row = r.rows[i];
    // The money market is known by its place as the last row, not by its name: of three rows,
    // index 2 is the money market. The loop that fills the bar relies on the same order.
    const bool money_market = i + 1 == r.rows.size();
    out += "<tr>";
    // investment_names adds to names and names.headed together, so the size of one bounds the
    // index into the other. A row beyond them falls back to its own name, which still needs
    // html_field.
    if (money_market)
      row_heading(out, "Money market");
    else
      row_heading(out, series_swatch(i), " ", i < names.size() ? names.headed[i] : html_field(row.name));
    figure_cell(out, money_market ? "" : weight_figure(row.tangency_pct));
    figure_cell(out, weight_figure(row.weight_pct));
    figure_cell(out, money_cell(row.amount_cents));
    figure_cell(out, money_cell(row.held_cents));
    figure_cell(out, money_cell(row.trade_cents));
    figure_cell(out, units_cell(row));
    // Prices are held in ten-thousandths, so 12.50 is 125000.
    figure_cell(out, row.price_ticks ? price_text(*row.price_ticks) : "");
    out += "</tr>\n";
  }
  out += "</tbody>\n<tbody>\n<tr>";
  row_heading(out, "Total");
  figure_cell(out, "");
  figure_cell(out, "");
  // The totals come ready-made in the recommendation and are not summed from the rows above, so
  // whoever fills it must keep the two in step.
  figure_cell(out, r.invested ? money_text(r.total_cents) : "");
  figure_cell(out, r.invested ? money_text(r.held_total_cents) : "");
  figure_cell(out, r.invested ? money_text(r.trade_total_cents) : "");
  figure_cell(out, "");
  figure_cell(out, "");
  out += "</tr>\n</tbody>\n</table>\n";
}

}  // namespace

// The swatches and the bar fill with hatchings that build_report_page writes just ahead of this
// section, so a caller must put those out first.
void recommended_portfolio(std::string& out, const Recommendation& r, const InvestmentNames& names) {
  out += "<h2>Recommended portfolio</h2>\n";
  // The notes beside the two portfolios' figures (on paper), and the table
  // of what to hold with its note and bar: each prints on one page.
  append(out, kTogether, "<div class=\"recommendation-head\">\n<div class=\"recommendation-notes\">\n");
  append(out, "<p class=\"note\" id=\"recommendation-rate\">Money-market rate ", percent_figure(r.rate_pct), ", ",
         r.rate_is_mm_return ? "the money-market return entered for the plan"
                             : "the mean return of the Treasury bills over the periods",
         ". T, the tangency portfolio, has the most return over the rate for each unit of risk (its Sharpe ratio) "
         "within the client&#8217;s limits; the rest of the recommendation, if any, is lent at the rate in the money "
         "market.</p>\n");
  append(out, "<p class=\"recommendation-note\" id=\"recommendation-note\">", html_field(r.note), "</p>\n");
  if (r.limits_outside_money_market)
    out += "<p class=\"note\">The client&#8217;s limits apply to the part outside the money market.</p>\n";
  out += "</div>\n";
  figures_table(out, r);
  // Ends the first keep-together group and opens the second, which closes on the function's last
  // line; the markers must stay paired around whole blocks.
  append(out, "</div>\n", kTogetherEnd, kTogether);
  holdings_table(out, r, names);
  if (!r.invested) out += "<p class=\"note\">Nothing to invest: the client holds no money and adds none.</p>\n";
  else
    out += "<p class=\"note\">Amount: what the client holds of each after the trades, what is held and the "
           "trade; Trade: what to buy (sell where it is negative), in whole units where the investment has a price, "
           "never more than is held (Sell all: the whole holding, a fraction of a unit included); the money market "
           "takes what is left.</p>\n";
  std::vector<double> weights;
  double money_market = 0;
  // Splits the rows into what the bar takes: weights of 50, 30 and 20 give {50, 30} for the
  // investments and 20 for the money market. With no rows the list is empty and the share stays 0.
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    if (i + 1 == r.rows.size())
      money_market = r.rows[i].weight_pct;
    else
      weights.push_back(r.rows[i].weight_pct);
  }
  out += "<div class=\"figure-block\">\n";
  out += share_bar_svg(names, weights, money_market, "recommendation-bar");
  out += "</div>\n";
  out += kTogetherEnd;
}

}  // namespace qv::report::sections
