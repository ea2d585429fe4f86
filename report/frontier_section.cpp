// The efficient frontier drawings: every point of the run, and the optimum
// portfolios enlarged, since they often lie close together.
#include <cmath>
#include <limits>

#include "report/frontier_chart.h"
#include "report/html_text.h"
#include "report/page_sections.h"

namespace qv::report::sections {

namespace {

// Gathers what all the views draw from, so frontier() builds it once. names needs an entry for
// each investment in the statistics, because names.at(i) throws when it runs short.
FrontierFigures figures_of(const RunReport& run, const Plan& plan, const std::vector<std::string>& names) {
  FrontierFigures f;
  // Chart positions come from the same figures the tables show.
  if (run.statistics) {
    const Statistics& s = *run.statistics;
    for (std::size_t i = 0; i < s.investments.size(); ++i) {
      const auto& inv = s.investments[i];
      // sd and mean are fractions here, so 0.05 becomes 5 percent. An investment without a finite
      // figure is dropped and leaves no gap, which is why its name travels with the point instead
      // of being looked up by index later.
      if (auto p = drawable_point(inv.sd * 100.0, inv.mean * 100.0)) f.investments.push_back({*p, names.at(i)});
    }
    f.sp = drawable_point(s.sp.sd * 100.0, s.sp.mean * 100.0);
  }
  // These figures are in percent already. An undrawable portfolio still pushes an empty entry,
  // because the position carries the number: if portfolio 3 has no value, [2] stays empty and
  // portfolio 4 is still at [3].
  for (const auto& set : plan.sets) f.sets.push_back(drawable_point(set.risk_pct, set.return_pct));
  // A share of zero leaves every mix equal to its portfolio, so there is nothing extra to show. A
  // NaN share fails the comparison too, and mm_return_pct then stays unset, which frontier() reads
  // as no money market.
  if (run.money_market && run.money_market->share_pct > 0 && std::isfinite(run.money_market->return_pct)) {
    const MoneyMarket& mm = *run.money_market;
    f.mm_return_pct = mm.return_pct;
    // mixed_risk_pct gives NaN where the plan has no portfolio k, and drawable_point turns that
    // into an empty entry, so a longer mixed list is harmless and the numbering holds.
    for (std::size_t k = 0; k < mm.mixed.size(); ++k)
      f.mixed.push_back(drawable_point(mixed_risk_pct(mm, plan, k), mm.mixed[k].return_pct));
  }
  return f;
}

void legend(std::string& out, bool mixes) {
  // The class chart is needed beside legend: the style sheet colours markers and lines only
  // beneath .chart, and without it the samples would lose the look of the drawing.
  out += "<ul class=\"legend chart\">\n";
  out += "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\"><line class=\"frontier\" x1=\"0\" y1=\"7\" x2=\"26\" "
         "y2=\"7\"/><g class=\"marker set\" transform=\"translate(13 7)\"><circle r=\"5\"/></g></svg>"
         "Optimum portfolios, numbered 1 to 10</li>\n";
  // Each marker shape is centred on the origin, here from -4.5 to 4.5, and the translate moves it
  // to (13, 7), the middle of the 26 by 14 sample.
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

}  // namespace

void frontier(std::string& out, const RunReport& run, const Plan& plan, const std::vector<std::string>& names) {
  const FrontierFigures f = figures_of(run, plan, names);
  out += "<h2>Efficient frontier</h2>\n";
  out += "<p class=\"note\">Risk is the standard deviation of the return; both in percent per period. "
         "The line joins the ten optimum portfolios in order of their required return.</p>\n";
  const std::string whole = frontier_chart_svg(f, ChartView::whole, "frontier-whole");
  // The heading and note are already written, so the section stays in the page with a notice in
  // place of the drawing.
  if (whole.empty()) {
    out += "<p class=\"notice\">No figure of this run can be drawn.</p>\n";
    return;
  }
  out += "<div class=\"figure-block\">\n";
  out += whole;
  // The same optional decides the legend's two money-market entries and the mixes view below, so
  // the two agree.
  legend(out, f.mm_return_pct.has_value());
  out += "</div>\n";
  // The optimum portfolios often lie close together next to the
  // investments; enlarged, each shows its number. The closer views stand
  // side by side on paper.
  const std::string enlarged = frontier_chart_svg(f, ChartView::sets_enlarged, "frontier-enlarged");
  const std::string mixes = f.mm_return_pct ? frontier_chart_svg(f, ChartView::mixes, "frontier-mixes") : "";
  // Leaves before the wrapper is opened, so that no empty chart-views block takes up space; past
  // this point at least one of the two views is there.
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
