// The optimum portfolios, the money-market mix and the model portfolios,
// with the figures of the optimiser screens.
#include <cstdio>
#include <limits>

#include "model/decimal_reading.h"
#include "model/figure_scales.h"
#include "model/plain_number.h"
#include "report/html_text.h"
#include "report/page_sections.h"
#include "report/screen_figures.h"
#include "report/series_shades.h"
#include "report/weight_bars.h"

namespace qv::report::sections {

namespace {

// A missing weight becomes NaN and not 0, so it can't pass for a holding of nothing, and a short
// list is never read past its end. Expected returns are looked up through it too.
double weight_of(const std::vector<double>& weights, std::size_t i) {
  return i < weights.size() ? weights[i] : std::numeric_limits<double>::quiet_NaN();
}

// The columns are numbered from 1 to count, so count must be the number of cells the rows below
// will have. The text of `first` goes in as HTML, unescaped.
void numbered_head(std::string& out, std::size_t count, const char* first) {
  append(out, "<thead><tr><th scope=\"col\">", first, "</th>");
  for (std::size_t k = 1; k <= count; ++k) append(out, "<th scope=\"col\">", std::to_string(k), "</th>");
  out += "</tr></thead>\n";
}

// A row of one figure of each portfolio, written by `figure(portfolio)`.
template <class Portfolio, class Figure>
void figure_row(std::string& out, const char* heading, const std::vector<Portfolio>& portfolios, Figure figure) {
  out += "<tr>";
  row_heading(out, heading);
  // One cell for each portfolio in the vector's order, which is what keeps the figures under their
  // numbers in numbered_head. A string returned by `figure` lives until figure_cell has copied it.
  for (const auto& p : portfolios) figure_cell(out, figure(p));
  out += "</tr>\n";
}

// The data is held by portfolio but the table reads by investment, so the outer loop runs over the
// names and picks weight i out of each portfolio. The number of rows follows the names: a
// portfolio with fewer weights passes NaN on to weight_figure, and weights beyond the names are
// not shown. The names must be HTML already.
template <class Portfolio>
void weight_rows(std::string& out, const std::vector<Portfolio>& portfolios, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += "<tr>";
    row_heading(out, series_swatch(i), " ", names[i]);
    for (const auto& p : portfolios) figure_cell(out, weight_figure(weight_of(p.weights_pct, i)));
    out += "</tr>\n";
  }
}

// %g drops trailing zeros and keeps six significant digits: 5.0 gives "5" and 12.5 gives "12.5".
// The percent sign is left to the caller.
std::string percent_text(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A model's entry as typed; a blank one as `blank` says (a share left
// blank is no money market: "none").
std::string entry_text(const std::string& field, const char* blank = "blank") {
  // Blankness is judged on the text html_field gives back, so what counts is whether there would
  // be anything to see in the cell.
  const std::string shown = html_field(field);
  return shown.empty() ? joined("<span class=\"note\">", blank, "</span>") : shown;
}

// The recommended portfolio's return under a model, in percent: its weights
// over the investments' expected returns under the model, and its
// money-market part at the model's money-market return, or the model's
// Treasury-bill return where that field holds no number, as the
// recommendation's rate falls back on the bills. The model's money-market
// share is for the optimum portfolios; the recommendation has its own.
double recommended_return_pct(const ModelPortfolio& model, const Recommendation& r) {
  // The return must be both filled in and a plain number to count; otherwise the rate is read from
  // the Treasury-bill field.
  const bool typed = !blank_text(model.mm_return) && plain_number_text(model.mm_return);
  const double rate_pct = typed ? plain_decimal_value(model.mm_return) : decimal_text_value(model.tbill_return);
  double fraction = 0;
  // The last row must be the money market, and the rows before it the investments in the order of
  // expected_returns. Weights of 60, 30 and 10 percent, expected returns of 0.08 and 0.05 and a
  // rate of 3 percent give 0.048 + 0.015 + 0.003 = 0.066, returned as 6.6. An expected return that
  // is missing makes the whole sum NaN, even at a weight of 0.
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const double weight = fraction_from_percent(r.rows[i].weight_pct);
    fraction += i + 1 == r.rows.size() ? weight * fraction_from_percent(rate_pct)
                                       : weight * weight_of(model.expected_returns, i);
  }
  return percent_from_fraction(fraction);
}

}  // namespace

void optimum_portfolios(std::string& out, const Plan& plan, const InvestmentNames& names) {
  out += "<h2>Optimum portfolios</h2>\n";
  out += kTogether;
  // The index's beta is a constant 1, since beta measures movement against the index itself.
  append(out,
         "<p class=\"note\">Return and risk in percent per period; R/R% is the risk as a percentage of the "
         "return; the weights are percentages of the portfolio. For comparison, the S&amp;P: R/R% ",
         marked_screen_figure("%5.1f", plan.sp_rr_pct, '%'), ", beta ", screen_figure("%3.2f", 1.0), ".</p>\n");
  out += "<table class=\"figures wide\" id=\"portfolios-table\">\n";
  // The heading counts the sets of the plan, as the rows below do, so the table fits any number of
  // portfolios.
  numbered_head(out, plan.sets.size(), "Portfolio");
  out += "<tbody>\n";
  figure_row(out, "Return", plan.sets, [](const EfficientSet& s) { return marked_screen_figure("%5.2f", s.return_pct, '%'); });
  figure_row(out, "Risk", plan.sets, [](const EfficientSet& s) { return marked_screen_figure("%5.2f", s.risk_pct, '%'); });
  figure_row(out, "R/R%", plan.sets, [](const EfficientSet& s) { return marked_screen_figure("%5.1f", s.rr_pct, '%'); });
  figure_row(out, "Beta", plan.sets, [](const EfficientSet& s) { return screen_figure("%5.2f", s.beta); });
  // The weights get a table body of their own, which the style sheet sets off from the figures
  // above with a heavier line.
  out += "</tbody>\n<tbody class=\"weights\">\n";
  weight_rows(out, plan.sets, names.headed);
  out += "</tbody>\n</table>\n";

  // Gathered by portfolio, then by investment: weights[k][i] is the share of investment i in
  // portfolio k.
  std::vector<std::vector<double>> weights;
  for (const auto& s : plan.sets) weights.push_back(s.weights_pct);
  const std::string bars = weight_bars_svg(names, weights, "weight-bars");
  // Where no drawing comes back, its heading and legend are left out with it.
  if (!bars.empty()) {
    out += "<h3>Weights of the optimum portfolios</h3>\n<div class=\"figure-block\">\n";
    out += bars;
    out += "</div>\n";
    out += "<ul class=\"legend\">\n";
    // The swatch is chosen by the same index as in the table's rows, so an investment looks alike
    // in both.
    for (std::size_t i = 0; i < names.size(); ++i) append(out, "<li>", series_swatch(i), names.headed[i], "</li>\n");
    out += "</ul>\n";
  }
  out += kTogetherEnd;
}

double mixed_risk_pct(const MoneyMarket& mm, const Plan& plan, std::size_t k) {
  // Testing k first lets money_market_mix ask for each of its columns even if the plan holds fewer
  // sets.
  if (k >= plan.sets.size()) return std::numeric_limits<double>::quiet_NaN();
  // With a share of 20 percent and a portfolio risk of 15 percent, 0.8 * 15 gives 12 percent.
  return (1.0 - fraction_from_percent(mm.share_pct)) * plan.sets[k].risk_pct;
}

void money_market_mix(std::string& out, const MoneyMarket& mm, const Plan& plan, const InvestmentNames& names) {
  out += "<h2>Money-market mix</h2>\n";
  out += kTogether;
  append(out, "<p class=\"note\">Each optimum portfolio with a money-market share of ", percent_text(mm.share_pct),
         "% at a return of ", percent_text(mm.return_pct),
         "%. The money market is taken as riskless, so R/R % is the mix&#8217;s risk over the return of the "
         "portfolio unmixed.</p>\n");
  out += "<table class=\"figures wide\" id=\"mix-table\">\n";
  // The columns are counted from the mixed portfolios; the plan is consulted for the risk row
  // alone.
  numbered_head(out, mm.mixed.size(), "Portfolio");
  out += "<tbody>\n";
  figure_row(out, "Return", mm.mixed, [](const MixedPortfolio& p) { return marked_screen_figure("%5.2f", p.return_pct, '%'); });
  // The screen leaves the mix's risk out; the page shows it, as the chart draws it.
  out += "<tr>";
  // This row is written by hand because figure_row passes a portfolio without its position, and
  // the risk needs k to find the unmixed set. Mixed portfolio k must therefore come from set k of
  // the plan.
  row_heading(out, "Risk");
  for (std::size_t k = 0; k < mm.mixed.size(); ++k)
    figure_cell(out, marked_screen_figure("%5.2f", mixed_risk_pct(mm, plan, k), '%'));
  out += "</tr>\n";
  figure_row(out, "R/R %", mm.mixed, [](const MixedPortfolio& p) { return marked_screen_figure("%5.1f", p.rr_pct, '%'); });
  figure_row(out, "Beta", mm.mixed, [](const MixedPortfolio& p) { return screen_figure("%5.2f", p.beta); });
  out += "</tbody>\n<tbody class=\"weights\">\n";
  // These weights must already be scaled down for the mix: at a money-market share of 20 percent,
  // each column's investments add up to 80 and the row below supplies the rest.
  weight_rows(out, mm.mixed, names.headed);
  // The rest of each column, so that it adds up to 100: the same share in
  // every one.
  const std::string share = weight_figure(mm.share_pct);
  out += "<tr>";
  row_heading(out, "Money market");
  for (std::size_t k = 0; k < mm.mixed.size(); ++k) figure_cell(out, share);
  out += "</tr>\n</tbody>\n</table>\n";
  out += kTogetherEnd;
}

// Writes the same heading as model_portfolios, so the section keeps its place in the page with a
// reason in it instead of tables.
void models_not_asked(std::string& out) {
  out += "<h2>Model portfolios</h2>\n";
  out += "<p class=\"note\">None were asked: the plan was re-planned from the client&#8217;s files "
         "(quorvant --replan), which asks no model portfolio.</p>\n";
}

void model_portfolios(std::string& out, const std::vector<ModelPortfolio>& models,
                      const std::vector<std::string>& names, const std::optional<Recommendation>& recommendation) {
  out += "<h2>Model portfolios</h2>\n";
  out += "<p class=\"note\">Each model assumes an S&amp;P return and a Treasury-bill return (percent) and gives "
         "every investment an expected return from its beta and alpha, and every optimum portfolio a return, "
         "with the money-market share mixed in when it is positive.";
  // Tied to the same condition as the "Recommended" row below, so the note never explains a row
  // that isn't there.
  if (recommendation)
    out += " The recommended portfolio&#8217;s return: its own weights over the expected returns, its money "
           "market at the model&#8217;s money-market return (where blank, the Treasury-bill return), whatever the "
           "model&#8217;s share.";
  out += "</p>\n";
  for (std::size_t m = 0; m < models.size(); ++m) {
    const ModelPortfolio& model = models[m];
    const std::string number = std::to_string(m + 1);
    // Numbering from 1 keeps the ids of the article and its two tables unique in the page:
    // "model-1", "model-1-investments", "model-1-portfolios".
    const std::string id = "model-" + number;
    append(out, "<article class=\"model\" id=\"", id, "\">\n<h3>Model ", number, "</h3>\n");
    out += "<dl class=\"model-entries\">";
    // A blank share means no money market, hence "none"; the other three entries fall back on the
    // default word "blank".
    append(out, "<div><dt>Money-market share %</dt><dd>", entry_text(model.mm_share, "none"), "</dd></div>");
    append(out, "<div><dt>Money-market return %</dt><dd>", entry_text(model.mm_return), "</dd></div>");
    append(out, "<div><dt>S&amp;P %</dt><dd>", entry_text(model.sp_return), "</dd></div>");
    append(out, "<div><dt>TBL %</dt><dd>", entry_text(model.tbill_return), "</dd></div>");
    out += "</dl>\n";

    append(out, "<table class=\"figures\" id=\"", id, "-investments\">\n<thead><tr><th scope=\"col\">Investment</th>");
    for (const auto& name : names) append(out, "<th scope=\"col\">", name, "</th>");
    out += "</tr></thead>\n<tbody><tr>";
    row_heading(out, "Expected return");
    // Expected returns are held as fractions, so 0.085 is shown as 8.5 percent. The loop follows
    // the names in the heading, and an investment without a return still gets its cell.
    for (std::size_t i = 0; i < names.size(); ++i)
      figure_cell(out, marked_screen_figure("%5.2f", percent_from_fraction(weight_of(model.expected_returns, i)), '%'));
    out += "</tr></tbody>\n</table>\n";

    append(out, "<table class=\"figures wide\" id=\"", id, "-portfolios\">\n");
    numbered_head(out, model.portfolio_returns.size(), "Portfolio");
    out += "<tbody><tr>";
    row_heading(out, "Return");
    for (double r : model.portfolio_returns) figure_cell(out, marked_screen_figure("%5.2f", percent_from_fraction(r), '%'));
    out += "</tr>\n";
    if (recommendation) {
      out += "<tr>";
      row_heading(out, "Recommended");
      // recommended_return_pct has already turned its result into percent, unlike the returns in
      // the row above, so it must not be converted again.
      figure_cell(out, marked_screen_figure("%5.2f", recommended_return_pct(model, *recommendation), '%'));
      // One figure stands under the first number and an empty cell spans the rest: ten portfolios
      // give a colspan of 9. With one portfolio nothing is left to span, and with none the
      // unsigned subtraction would wrap around to a huge number.
      if (model.portfolio_returns.size() > 1)
        append(out, "<td colspan=\"", std::to_string(model.portfolio_returns.size() - 1), "\"></td>");
      out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n</article>\n";
  }
}

}  // namespace qv::report::sections
