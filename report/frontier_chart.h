// The efficient frontier as an inline SVG drawing: risk (percent) across,
// return (percent) up; the optimum portfolios as a line of numbered markers,
// the investments and the S&P as labelled points, and the money-market mixes
// with their lines from the money-market return at zero risk.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/run_report.h"

namespace qv::report {

// A point of the chart, when both its figures are finite numbers: a figure
// without a value is left out of the drawing, never drawn at a made-up place.
std::optional<FrontierPoint> drawable_point(double risk_pct, double return_pct);

struct LabelledPoint {
  FrontierPoint at;
  std::string label_html;  // already escaped
};

struct FrontierFigures {
  std::vector<LabelledPoint> investments;
  std::optional<FrontierPoint> sp;
  std::vector<std::optional<FrontierPoint>> sets;  // portfolio k at [k - 1]
  std::optional<double> mm_return_pct;             // the money market, at zero risk
  std::vector<std::optional<FrontierPoint>> mixed; // mixed portfolio k at [k - 1]
  // The exact frontier the sets lie on, drawn in place of the straight
  // lines between them (the frontier within a client's limits); and the
  // long-only frontier of the same figures, dashed behind the sets. Lowest
  // return first; empty when not drawn.
  std::vector<FrontierPoint> exact_line;
  std::vector<FrontierPoint> long_only_line;
  // The tangency portfolio T and the recommended portfolio, with the line
  // from the rate at zero risk through T.
  std::optional<FrontierPoint> tangency;
  std::optional<FrontierPoint> recommended;
  std::optional<double> rate_pct;
};

enum class ChartView {
  whole,          // every point, the axes from zero
  sets_enlarged,  // the optimum portfolios alone, filling the drawing
  mixes,          // the optimum portfolios, their mixes and the money market
};

// The drawing, or an empty text when it has nothing to draw. `id` names the
// drawing within the page (for its title).
std::string frontier_chart_svg(const FrontierFigures& figures, ChartView view, const std::string& id);

}  // namespace qv::report
