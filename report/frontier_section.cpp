// The efficient frontier drawings: every point of the run, and the optimum
// portfolios enlarged, since they often lie close together.
#include <cmath>
#include <limits>

#include "model/figure_scales.h"
#include "report/frontier_chart.h"
#include "report/html_text.h"
#include "report/page_sections.h"
#include "report/screen_figures.h"

namespace qv::report::sections {

namespace {

// Gathers the points of all the drawings in one unit, percent. Each block runs only when the run
// holds that part, so a run without statistics or a recommendation leaves those members empty. A
// point whose figures are not finite is either skipped, when it carries its own label, or kept as
// an empty slot, when its position in the list is its number.
FrontierFigures figures_of(const RunReport& run, const Plan& plan, const std::vector<std::string>& names) {
  FrontierFigures f;
  // Chart positions come from the same figures the tables show.
  if (run.statistics) {
    const Statistics& s = *run.statistics;
    for (std::size_t i = 0; i < s.investments.size(); ++i) {
      const auto& inv = s.investments[i];
      // The statistics hold fractions, so 0.05 goes in as 5 percent; the fields ending in _pct
      // further down are percent already and must not be converted again. A skipped investment
      // does not shift the labels, since each point takes its name by the index i. The name
      // becomes label_html, so the caller must pass it escaped, and at() throws if a drawable
      // investment has no name.
      if (auto p = drawable_point(percent_from_fraction(inv.sd), percent_from_fraction(inv.mean))) f.investments.push_back({*p, names.at(i)});
    }
    f.sp = drawable_point(percent_from_fraction(s.sp.sd), percent_from_fraction(s.sp.mean));
  }
  // An empty result is pushed too, because the index is the portfolio's number: if portfolio 3 has
  // no finite risk, slot [2] stays empty and portfolio 4 is still found at [3].
  for (const auto& set : plan.sets) f.sets.push_back(drawable_point(set.risk_pct, set.return_pct));
  // With no share in the money market nothing is set here, and the empty mm_return_pct later drops
  // both the legend entries and the view of the mixes.
  if (run.money_market && run.money_market->share_pct > 0 && std::isfinite(run.money_market->return_pct)) {
    const MoneyMarket& mm = *run.money_market;
    f.mm_return_pct = mm.return_pct;
    // The zero-based k picks the mix and its risk alike, and a mix that cannot be drawn keeps its
    // slot, as with the sets.
    for (std::size_t k = 0; k < mm.mixed.size(); ++k)
      f.mixed.push_back(drawable_point(mixed_risk_pct(mm, plan, k), mm.mixed[k].return_pct));
  }
  if (is_within_limits(run.sets_method)) {
    f.exact_line = run.limits_frontier;
    f.long_only_line = run.long_only_frontier;
  } else if (!is_long_only(run.sets_method)) {
    // A long-only run's sets lie on the long-only frontier: their own line
    // is drawn, not a second one along it.
    f.long_only_line = run.long_only_frontier;
  }
  if (run.recommendation) {
    const Recommendation& r = *run.recommendation;
    // The tangency portfolio may be missing while the recommended one is still drawn, so each is
    // set on its own.
    if (r.has_tangency) f.tangency = drawable_point(r.tangency_risk_pct, r.tangency_return_pct);
    f.recommended = drawable_point(r.risk_pct, r.return_pct);
    if (std::isfinite(r.rate_pct)) f.rate_pct = r.rate_pct;
  }
  return f;
}

// Reads the gathered figures rather than the run, so the optional entries follow what was handed
// to the chart. Each sample is a small drawing of 26 by 14 units, with most markers centred at
// (13, 7).
void legend(std::string& out, const FrontierFigures& f) {
  const bool mixes = f.mm_return_pct.has_value();
  out += "<ul class=\"legend chart\">\n";
  out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><line class=\"frontier\" x1=\"0\" y1=\"7\" x2=\"26\" "
         "y2=\"7\"/><g class=\"marker set\" transform=\"translate(13 7)\"><circle r=\"5\"/></g></svg>";
  // A line needs two points, so a single exact point keeps the plain wording. The note in
  // frontier() makes the same test; change both together.
  out += f.exact_line.size() >= 2 ? "Optimum portfolios, numbered 1 to 10, on the frontier within the client&#8217;s "
                                    "limits</li>\n"
                                  : "Optimum portfolios, numbered 1 to 10</li>\n";
  if (!f.long_only_line.empty())
    out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><line class=\"long-only-frontier\" x1=\"0\" "
           "y1=\"7\" x2=\"26\" y2=\"7\"/></svg>Long-only frontier of the same figures: every weight between 0% "
           "and 100%</li>\n";
  if (f.tangency)
    out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><line class=\"rate-line\" x1=\"0\" y1=\"11\" "
           "x2=\"26\" y2=\"3\"/><g class=\"marker tangency\" transform=\"translate(13 7)\"><rect x=\"-6\" "
           "y=\"-6\" width=\"12\" height=\"12\" rx=\"2\"/></g></svg>T, the tangency portfolio: the most return "
           "over the rate for its risk, on the line from the rate at zero risk</li>\n";
  // The star reaches 8.5 units above its centre, which from y = 7 would leave the sample at -1.5;
  // scaled by 0.75 it reaches 6.4 and stays inside.
  if (f.recommended)
    out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><g class=\"marker recommended\" "
           "transform=\"translate(13 7) scale(0.75)\"><path d=\"M0 -8.5 L2.1 -2.9 L8.1 -2.6 L3.4 1.1 L5 6.9 L0 3.6 "
           "L-5 6.9 L-3.4 1.1 L-8.1 -2.6 L-2.1 -2.9 Z\"/></g></svg>The recommended portfolio</li>\n";
  out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><g class=\"marker investment\" "
         "transform=\"translate(13 7)\"><rect x=\"-4.5\" y=\"-4.5\" width=\"9\" height=\"9\"/></g></svg>"
         "Investments</li>\n";
  out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><g class=\"marker sp\" transform=\"translate(13 7)\">"
         "<path d=\"M0 -6.5 L6.5 0 L0 6.5 L-6.5 0 Z\"/></g></svg>S&amp;P</li>\n";
  if (mixes) {
    out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><line class=\"mm-line\" x1=\"4\" y1=\"9\" x2=\"26\" "
           "y2=\"9\"/><g class=\"marker mm\" transform=\"translate(6 8)\"><path d=\"M0 -6 L5.5 4.5 L-5.5 4.5 Z\"/>"
           "</g></svg>Money market at zero risk, with a line to each mix</li>\n";
    out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><g class=\"marker mixed\" transform=\"translate(13 7)\">"
           "<circle r=\"4\"/></g></svg>Optimum portfolio mixed with the money market</li>\n";
  }
  out += "</ul>\n";
}

// How far the closed form's sets reach against the long-only frontier of the
// same figures, which often reaches much further.
void closed_form_reach(std::string& out, const RunReport& run, const Plan& plan) {
  // The empty checks also guard the front() and back() calls below.
  if (is_exact_frontier(run.sets_method) || run.long_only_frontier.empty() || plan.sets.empty()) return;
  // The last long-only point is its highest return, as that line runs from the lowest return up.
  append(out, "<p class=\"note\" id=\"closed-form-reach\">The closed-form method&#8217;s portfolios cover returns of ",
         marked_screen_figure("%5.2f", plan.sets.front().return_pct, '%'), " to ",
         marked_screen_figure("%5.2f", plan.sets.back().return_pct, '%'),
         "; the long-only frontier of the same figures (dashed) reaches ",
         marked_screen_figure("%5.2f", run.long_only_frontier.back().return_pct, '%'),
         ": client settings or the <code>--long-only</code> option plan along it.</p>\n");
}

}  // namespace

void frontier(std::string& out, const RunReport& run, const Plan& plan, const std::vector<std::string>& names) {
  const FrontierFigures f = figures_of(run, plan, names);
  out += "<h2>Efficient frontier</h2>\n";
  out += "<p class=\"note\">Risk is the standard deviation of the return; both in percent per period. ";
  out += f.exact_line.size() >= 2
             ? "The line is the efficient frontier within the client&#8217;s limits, on which the ten optimum "
               "portfolios lie in order of their required return.</p>\n"
             : "The line joins the ten optimum portfolios in order of their required return.</p>\n";
  closed_form_reach(out, run, plan);
  // The id names the drawing within the page, so the three calls each pass a different one.
  const std::string whole = frontier_chart_svg(f, ChartView::whole, "frontier-whole");
  // Returns before any block is opened, so the page keeps its heading and notes and no element is
  // left unclosed.
  if (whole.empty()) {
    out += "<p class=\"notice\">No figure of this run can be drawn.</p>\n";
    return;
  }
  out += "<div class=\"figure-block\">\n";
  out += whole;
  // The legend is written once, under the whole chart; the closer views carry none of their own.
  legend(out, f);
  out += "</div>\n";
  // The optimum portfolios often lie close together next to the
  // investments; enlarged, each shows its number. The closer views stand
  // side by side on paper.
  const std::string enlarged = frontier_chart_svg(f, ChartView::sets_enlarged, "frontier-enlarged");
  const std::string mixes = f.mm_return_pct ? frontier_chart_svg(f, ChartView::mixes, "frontier-mixes") : "";
  // Leaves out the container when neither closer view has anything to draw; with just one of them,
  // the container holds that one alone.
  if (enlarged.empty() && mixes.empty()) return;
  out += "<div class=\"chart-views\">\n";
  if (!enlarged.empty()) {
    out += "<div class=\"chart-view\">\n<h3>The optimum portfolios enlarged</h3>\n<div class=\"figure-block\">\n";
    out += enlarged;
    out += "</div>\n</div>\n";
  }
  if (!mixes.empty()) {
    out += "<div class=\"chart-view\">\n<h3>Mixed with the money market</h3>\n<div class=\"figure-block\">\n";
    out += mixes;
    out += "</div>\n</div>\n";
  }
  out += "</div>\n";
}

}  // namespace qv::report::sections
