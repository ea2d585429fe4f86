// The optimum portfolios, the money-market mix and the model portfolios,
// with the figures of the optimiser screens.
#include <cstdio>
#include <limits>

#include "report/html_text.h"
#include "report/page_sections.h"
#include "report/screen_figures.h"
#include "report/series_shades.h"
#include "report/weight_bars.h"

namespace qv::report::sections {

namespace {

double weight_of(const std::vector<double>& weights, std::size_t i) {
  return i < weights.size() ? weights[i] : std::numeric_limits<double>::quiet_NaN();
}

std::string numbered_head(std::size_t count, const char* first) {
  std::string out = "<thead><tr><th scope=\"col\">" + std::string(first) + "</th>";
  for (std::size_t k = 1; k <= count; ++k) out += "<th scope=\"col\">" + std::to_string(k) + "</th>";
  return out + "</tr></thead>\n";
}

template <class Portfolio, class Figure>
std::string figure_row(const char* heading, const std::vector<Portfolio>& portfolios, Figure figure) {
  std::string out = "<tr>" + row_heading(heading);
  for (const auto& p : portfolios) out += figure_cell(figure(p));
  return out + "</tr>\n";
}

template <class Portfolio>
std::string weight_rows(const std::vector<Portfolio>& portfolios, const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += "<tr>" + row_heading(series_swatch(i) + " " + names[i]);
    for (const auto& p : portfolios) out += figure_cell(weight_figure(weight_of(p.weights_pct, i)));
    out += "</tr>\n";
  }
  return out;
}

std::string percent_text(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string entry_text(const std::string& field) {
  const std::string shown = html_field(field);
  return shown.empty() ? "<span class=\"note\">blank</span>" : shown;
}

}  // namespace

std::string optimum_portfolios(const Plan& plan, const std::vector<std::string>& names) {
  // The hatchings that the swatches and bars here and in the mix fill with.
  std::string out = series_hatchings_svg() + "<h2>Optimum portfolios</h2>\n";
  out += "<p class=\"note\">Return and risk in percent per period; R/R% is the risk as a percentage of the "
         "return; the weights are percentages of the portfolio. For comparison, the S&amp;P: R/R% " +
         marked_screen_figure("%5.1f", plan.sp_rr_pct, '%') + ", beta " + screen_figure("%3.2f", 1.0) + ".</p>\n";
  out += "<table class=\"figures wide\" id=\"portfolios-table\">\n" + numbered_head(plan.sets.size(), "Portfolio");
  out += "<tbody>\n";
  out += figure_row("Return", plan.sets, [](const EfficientSet& s) { return marked_screen_figure("%5.2f", s.return_pct, '%'); });
  out += figure_row("Risk", plan.sets, [](const EfficientSet& s) { return marked_screen_figure("%5.2f", s.risk_pct, '%'); });
  out += figure_row("R/R%", plan.sets, [](const EfficientSet& s) { return marked_screen_figure("%5.1f", s.rr_pct, '%'); });
  out += figure_row("Beta", plan.sets, [](const EfficientSet& s) { return screen_figure("%5.2f", s.beta); });
  out += "</tbody>\n<tbody class=\"weights\">\n" + weight_rows(plan.sets, names) + "</tbody>\n</table>\n";

  std::vector<std::vector<double>> weights;
  for (const auto& s : plan.sets) weights.push_back(s.weights_pct);
  const std::string bars = weight_bars_svg(names, weights, "weight-bars");
  if (!bars.empty()) {
    out += "<h3>Weights of the optimum portfolios</h3>\n<div class=\"figure-block\">\n" + bars + "</div>\n";
    out += "<ul class=\"legend\">\n";
    for (std::size_t i = 0; i < names.size(); ++i)
      out += "<li>" + series_swatch(i) + names[i] + "</li>\n";
    out += "</ul>\n";
  }
  return out;
}

double mixed_risk_pct(const MoneyMarket& mm, const Plan& plan, std::size_t k) {
  if (k >= plan.sets.size()) return std::numeric_limits<double>::quiet_NaN();
  return (1.0 - mm.share_pct / 100.0) * plan.sets[k].risk_pct;
}

std::string money_market_mix(const MoneyMarket& mm, const Plan& plan, const std::vector<std::string>& names) {
  std::string out = "<h2>Money-market mix</h2>\n";
  out += "<p class=\"note\">Each optimum portfolio with a money-market share of " + percent_text(mm.share_pct) +
         "% at a return of " + percent_text(mm.return_pct) +
         "%. The money market is taken as riskless, so R/R % is the mix&#8217;s risk over the return of the "
         "portfolio unmixed.</p>\n";
  out += "<table class=\"figures wide\" id=\"mix-table\">\n" + numbered_head(mm.mixed.size(), "Portfolio");
  out += "<tbody>\n";
  out += figure_row("Return", mm.mixed, [](const MixedPortfolio& p) { return marked_screen_figure("%5.2f", p.return_pct, '%'); });
  // The screen leaves the mix's risk out; the page shows it, as the chart draws it.
  out += "<tr>" + row_heading("Risk");
  for (std::size_t k = 0; k < mm.mixed.size(); ++k)
    out += figure_cell(marked_screen_figure("%5.2f", mixed_risk_pct(mm, plan, k), '%'));
  out += "</tr>\n";
  out += figure_row("R/R %", mm.mixed, [](const MixedPortfolio& p) { return marked_screen_figure("%5.1f", p.rr_pct, '%'); });
  out += figure_row("Beta", mm.mixed, [](const MixedPortfolio& p) { return screen_figure("%5.2f", p.beta); });
  out += "</tbody>\n<tbody class=\"weights\">\n" + weight_rows(mm.mixed, names);
  // The rest of each column, so that it adds up to 100.
  out += "<tr>" + row_heading("Money market");
  for (std::size_t k = 0; k < mm.mixed.size(); ++k) out += figure_cell(weight_figure(mm.share_pct));
  out += "</tr>\n</tbody>\n</table>\n";
  return out;
}

std::string model_portfolios(const std::vector<ModelPortfolio>& models, const std::vector<std::string>& names) {
  std::string out = "<h2>Model portfolios</h2>\n";
  out += "<p class=\"note\">Each model assumes an S&amp;P return and a Treasury-bill return (percent) and gives "
         "every investment an expected return from its beta and alpha, and every optimum portfolio a return, "
         "with the money-market share mixed in when it is positive.</p>\n";
  for (std::size_t m = 0; m < models.size(); ++m) {
    const ModelPortfolio& model = models[m];
    const std::string id = "model-" + std::to_string(m + 1);
    out += "<article class=\"model\" id=\"" + id + "\">\n<h3>Model " + std::to_string(m + 1) + "</h3>\n";
    out += "<dl class=\"model-entries\">";
    out += "<div><dt>Money-market share %</dt><dd>" + entry_text(model.mm_share) + "</dd></div>";
    out += "<div><dt>Money-market return %</dt><dd>" + entry_text(model.mm_return) + "</dd></div>";
    out += "<div><dt>S&amp;P %</dt><dd>" + entry_text(model.sp_return) + "</dd></div>";
    out += "<div><dt>TBL %</dt><dd>" + entry_text(model.tbill_return) + "</dd></div>";
    out += "</dl>\n";

    out += "<table class=\"figures\" id=\"" + id + "-investments\">\n<thead><tr><th scope=\"col\">Investment</th>";
    for (const auto& name : names) out += "<th scope=\"col\">" + name + "</th>";
    out += "</tr></thead>\n<tbody><tr>" + row_heading("Expected return");
    for (std::size_t i = 0; i < names.size(); ++i)
      out += figure_cell(marked_screen_figure("%5.2f", weight_of(model.expected_returns, i) * 100.0, '%'));
    out += "</tr></tbody>\n</table>\n";

    out += "<table class=\"figures wide\" id=\"" + id + "-portfolios\">\n" +
           numbered_head(model.portfolio_returns.size(), "Portfolio");
    out += "<tbody><tr>" + row_heading("Return");
    for (double r : model.portfolio_returns) out += figure_cell(marked_screen_figure("%5.2f", r * 100.0, '%'));
    out += "</tr></tbody>\n</table>\n</article>\n";
  }
  return out;
}

}  // namespace qv::report::sections
