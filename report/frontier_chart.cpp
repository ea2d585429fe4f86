#include "report/frontier_chart.h"

#include <algorithm>
#include <cmath>

#include "report/axis_scale.h"
#include "report/html_text.h"
#include "report/label_placement.h"
#include "report/svg_number.h"

namespace qv::report {

std::optional<FrontierPoint> drawable_point(double risk_pct, double return_pct) {
  if (!std::isfinite(risk_pct) || !std::isfinite(return_pct)) return std::nullopt;
  return FrontierPoint{risk_pct, return_pct};
}

namespace {

// The drawing's frame: the plot area inside a 720 x 430 view box, with room
// for the tick labels and axis titles.
constexpr double kWidth = 720;
constexpr double kHeight = 430;
constexpr double kLeft = 64;
constexpr double kRight = 704;
constexpr double kTop = 14;
constexpr double kBottom = 372;
constexpr double kLabelFont = 11;
constexpr double kSetRadius = 8;     // a numbered marker
constexpr double kSmallRadius = 3.5; // a marker too close to a numbered one to hold its number

struct Extent {
  double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
  bool any = false;
  void add(double x, double y) {
    if (!any) {
      x_lo = x_hi = x;
      y_lo = y_hi = y;
      any = true;
      return;
    }
    x_lo = std::min(x_lo, x);
    x_hi = std::max(x_hi, x);
    y_lo = std::min(y_lo, y);
    y_hi = std::max(y_hi, y);
  }
};

// What a view draws besides the optimum portfolios.
bool shows_investments(ChartView view) { return view == ChartView::whole; }
bool shows_mixes(ChartView view) { return view != ChartView::sets_enlarged; }

Extent extent_of(const FrontierFigures& f, ChartView view) {
  Extent e;
  if (shows_investments(view)) {
    for (const auto& p : f.investments) e.add(p.at.risk_pct, p.at.return_pct);
    if (f.sp) e.add(f.sp->risk_pct, f.sp->return_pct);
  }
  for (const auto& p : f.sets)
    if (p) e.add(p->risk_pct, p->return_pct);
  if (f.mm_return_pct && shows_mixes(view)) {
    e.add(0, *f.mm_return_pct);
    for (const auto& p : f.mixed)
      if (p) e.add(p->risk_pct, p->return_pct);
  }
  if (!e.any) return e;
  if (view == ChartView::whole) {
    // Risk and return are read from zero.
    e.x_lo = std::min(e.x_lo, 0.0);
    e.x_hi = std::max(e.x_hi, 0.0);
    e.y_lo = std::min(e.y_lo, 0.0);
    e.y_hi = std::max(e.y_hi, 0.0);
  } else {
    // A margin, so no marker sits on the frame; risk stays at or above zero
    // when every figure does.
    const double px = (e.x_hi - e.x_lo) * 0.08;
    const double py = (e.y_hi - e.y_lo) * 0.08;
    e.x_lo = e.x_lo >= 0 ? std::max(0.0, e.x_lo - px) : e.x_lo - px;
    e.x_hi += px;
    e.y_lo -= py;
    e.y_hi += py;
  }
  return e;
}

bool within(const AxisScale& s, double v) { return v >= s.low && v <= s.high; }

class Drawing {
 public:
  Drawing(const AxisScale& xs, const AxisScale& ys)
      : xs_(xs), ys_(ys), x_{xs.low, xs.high, kLeft, kRight}, y_{ys.low, ys.high, kBottom, kTop} {}

  double x(double risk) const { return x_(risk); }
  double y(double ret) const { return y_(ret); }
  bool shows(const FrontierPoint& p) const { return within(xs_, p.risk_pct) && within(ys_, p.return_pct); }
  std::string at(const FrontierPoint& p) const { return svg_number(x(p.risk_pct)) + " " + svg_number(y(p.return_pct)); }

 private:
  const AxisScale& xs_;
  const AxisScale& ys_;
  LinearMap x_;
  LinearMap y_;
};

void axes(std::string& out, const AxisScale& xs, const AxisScale& ys, const Drawing& d) {
  // Where the ticks and their labels start and end is the same for every
  // tick: written once.
  const std::string top = svg_number(kTop), tick_bottom = svg_number(kBottom + 5), x_label = svg_number(kBottom + 19);
  const std::string tick_left = svg_number(kLeft - 5), right = svg_number(kRight), y_label = svg_number(kLeft - 9);
  out += "<rect class=\"plot-area\" x=\"" + svg_number(kLeft) + "\" y=\"" + top + "\" width=\"" +
         svg_number(kRight - kLeft) + "\" height=\"" + svg_number(kBottom - kTop) + "\"/>\n";
  for (double t : xs.ticks) {
    const std::string px = svg_number(d.x(t));
    out += "<g class=\"tick-x" + std::string(t == 0 ? " zero" : "") + "\"><line x1=\"" + px + "\" y1=\"" + top +
           "\" x2=\"" + px + "\" y2=\"" + tick_bottom + "\"/><text x=\"" + px + "\" y=\"" + x_label + "\">" +
           tick_label(xs, t) + "</text></g>\n";
  }
  for (double t : ys.ticks) {
    const std::string py = svg_number(d.y(t));
    out += "<g class=\"tick-y" + std::string(t == 0 ? " zero" : "") + "\"><line x1=\"" + tick_left + "\" y1=\"" + py +
           "\" x2=\"" + right + "\" y2=\"" + py + "\"/><text x=\"" + y_label + "\" y=\"" + svg_number(d.y(t) + 4) +
           "\">" + tick_label(ys, t) + "</text></g>\n";
  }
  out += "<text class=\"axis-title\" x=\"" + svg_number((kLeft + kRight) / 2) + "\" y=\"" +
         svg_number(kHeight - 16) + "\">Risk: standard deviation (%)</text>\n";
  out += "<text class=\"axis-title\" transform=\"translate(18 " + svg_number((kTop + kBottom) / 2) +
         ") rotate(-90)\">Return (%)</text>\n";
}

// The optimum portfolios as a line, broken where a portfolio has no figures.
void frontier_line(std::string& out, const std::vector<std::optional<FrontierPoint>>& sets, const Drawing& d) {
  std::vector<std::string> run;
  auto flush = [&] {
    if (run.size() >= 2) {
      out += "<polyline class=\"frontier\" points=\"";
      for (std::size_t i = 0; i < run.size(); ++i) out += (i ? " " : "") + run[i];
      out += "\"/>\n";
    }
    run.clear();
  };
  for (const auto& p : sets) {
    if (p && d.shows(*p)) {
      run.push_back(svg_number(d.x(p->risk_pct)) + "," + svg_number(d.y(p->return_pct)));
    } else {
      flush();
    }
  }
  flush();
}

struct Marker {
  double x, y, half;  // centre and half its size, for the label placement
};

std::string marker_group(const char* kind, const Drawing& d, const FrontierPoint& p, const std::string& shape) {
  return "<g class=\"marker " + std::string(kind) + "\" transform=\"translate(" + d.at(p) + ")\">" + shape + "</g>\n";
}

}  // namespace

std::string frontier_chart_svg(const FrontierFigures& f, ChartView view, const std::string& id) {
  const Extent e = extent_of(f, view);
  if (!e.any) return {};
  const auto xs = round_scale(e.x_lo, e.x_hi, 10);
  const auto ys = round_scale(e.y_lo, e.y_hi, 8);
  if (!xs || !ys) return {};
  const Drawing d(*xs, *ys);

  const char* title = view == ChartView::whole ? "Risk and return of the investments, the S&amp;P and the optimum portfolios"
                      : view == ChartView::sets_enlarged ? "The optimum portfolios enlarged"
                                                         : "The optimum portfolios mixed with the money market";
  std::string out;
  out += "<svg class=\"chart frontier-chart\" viewBox=\"0 0 " + svg_number(kWidth) + " " + svg_number(kHeight) +
         "\" role=\"img\" aria-labelledby=\"" + id + "-title\">\n";
  out += "<title id=\"" + id + "-title\">" + std::string(title) + "</title>\n";
  axes(out, *xs, *ys, d);

  std::vector<Marker> markers;
  std::vector<LabelRequest> labels;
  std::vector<std::string> label_texts;
  auto want_label = [&](const FrontierPoint& p, const std::string& text, std::size_t chars) {
    labels.push_back(LabelRequest{d.x(p.risk_pct), d.y(p.return_pct), text_width(chars, kLabelFont), kLabelFont});
    label_texts.push_back(text);
  };

  std::string lines, points;
  const bool mixes = f.mm_return_pct.has_value() && shows_mixes(view);
  const FrontierPoint mm{0, mixes ? *f.mm_return_pct : 0};
  if (mixes) {
    for (const auto& p : f.mixed) {
      if (!p || !d.shows(*p)) continue;
      lines += "<line class=\"mm-line\" x1=\"" + svg_number(d.x(0)) + "\" y1=\"" + svg_number(d.y(mm.return_pct)) +
               "\" x2=\"" + svg_number(d.x(p->risk_pct)) + "\" y2=\"" + svg_number(d.y(p->return_pct)) + "\"/>\n";
    }
  }
  out += lines;
  frontier_line(out, f.sets, d);

  // The optimum portfolios first, plain and mixed: every other marker is
  // drawn over their line and circles, so none hides under them.
  // A numbered marker only where its number has room; one too close to a
  // numbered neighbour is a small dot on the line.
  std::vector<Marker> numbered;
  for (std::size_t k = 0; k < f.sets.size(); ++k) {
    const auto& p = f.sets[k];
    if (!p || !d.shows(*p)) continue;
    const double px = d.x(p->risk_pct), py = d.y(p->return_pct);
    bool room = true;
    for (const Marker& m : numbered) room = room && std::hypot(m.x - px, m.y - py) >= 2 * kSetRadius + 1;
    if (room) {
      numbered.push_back({px, py, kSetRadius});
      points += marker_group("set", d, *p,
                             "<circle r=\"" + svg_number(kSetRadius) + "\"/><text y=\"3.2\">" + std::to_string(k + 1) +
                                 "</text>");
    } else {
      points += marker_group("set small", d, *p, "<circle r=\"" + svg_number(kSmallRadius) + "\"/>");
    }
    markers.push_back({px, py, room ? kSetRadius : kSmallRadius});
  }
  if (mixes) {
    for (const auto& p : f.mixed) {
      if (!p || !d.shows(*p)) continue;
      points += marker_group("mixed", d, *p, "<circle r=\"4\"/>");
      markers.push_back({d.x(p->risk_pct), d.y(p->return_pct), 4});
    }
  }
  for (const auto& inv : f.investments) {
    if (!shows_investments(view) || !d.shows(inv.at)) continue;
    points += marker_group("investment", d, inv.at, "<rect x=\"-4.5\" y=\"-4.5\" width=\"9\" height=\"9\"/>");
    markers.push_back({d.x(inv.at.risk_pct), d.y(inv.at.return_pct), 5});
    want_label(inv.at, inv.label_html, shown_length(inv.label_html));
  }
  if (shows_investments(view) && f.sp && d.shows(*f.sp)) {
    points += marker_group("sp", d, *f.sp, "<path d=\"M0 -6.5 L6.5 0 L0 6.5 L-6.5 0 Z\"/>");
    markers.push_back({d.x(f.sp->risk_pct), d.y(f.sp->return_pct), 6.5});
    // The S&P chosen as an investment already has its name on the chart.
    if (std::find(label_texts.begin(), label_texts.end(), "S&amp;P") == label_texts.end())
      want_label(*f.sp, "S&amp;P", 3);
  }
  if (mixes) {
    if (d.shows(mm)) {
      points += marker_group("mm", d, mm, "<path d=\"M0 -7 L6.5 5 L-6.5 5 Z\"/>");
      markers.push_back({d.x(0), d.y(mm.return_pct), 7});
      want_label(mm, "Money market", 12);
    }
  }
  std::vector<Box> marker_boxes;
  for (const Marker& m : markers) marker_boxes.push_back(Box{m.x - m.half, m.y - m.half, m.x + m.half, m.y + m.half});
  const auto placed = place_labels(labels, marker_boxes, Box{kLeft + 2, kTop + 2, kRight - 2, kBottom - 2});
  // A label that had to stand off its point is tied to it by a thin line,
  // drawn under the markers.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i].leader) continue;
    out += "<line class=\"leader\" x1=\"" + svg_number(labels[i].x) + "\" y1=\"" + svg_number(labels[i].y) +
           "\" x2=\"" + svg_number(placed[i].leader_x) + "\" y2=\"" + svg_number(placed[i].leader_y) + "\"/>\n";
  }
  out += points;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    out += "<text class=\"point-label\" x=\"" + svg_number(placed[i].x) + "\" y=\"" + svg_number(placed[i].y) +
           "\" text-anchor=\"" + placed[i].anchor + "\">" + label_texts[i] + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace qv::report
