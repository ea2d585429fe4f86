#include "report/frontier_chart.h"

#include <algorithm>
#include <cmath>

#include "report/axis_scale.h"
#include "report/chart_markers.h"
#include "report/html_text.h"
#include "report/label_placement.h"
#include "report/page_text.h"
#include "report/svg_number.h"

namespace qv::report {

std::optional<FrontierPoint> drawable_point(double risk_pct, double return_pct) {
  if (!std::isfinite(risk_pct) || !std::isfinite(return_pct)) return std::nullopt;
  return FrontierPoint{risk_pct, return_pct};
}

namespace {

// The drawing's frame: the plot area inside a 480 x 340 view box, with room
// for the tick labels and axis titles. The view box is small for its text,
// so that the text stays legible where the drawing is shown narrow: on a
// phone (about 376 pixels wide) and in print (about 90 mm, two abreast).
constexpr double kWidth = 480;
constexpr double kHeight = 340;
constexpr double kLeft = 60;    // the plot area's left edge, unless its tick labels need more room
constexpr double kRight = 470;  // its right edge, unless the last tick label needs more room
constexpr double kTop = 10;
constexpr double kBottom = 284;
// The rotated title of the return axis takes the drawing's first units;
// the return axis' tick labels end this far left of the plot area.
constexpr double kTitleColumn = 24;
constexpr double kTickLabelGap = 8;
// The largest size the style sheet gives the point labels and tick labels
// (in print): they are placed for it, so at any smaller size they stand
// clear too.
constexpr double kLabelFont = 13.5;
constexpr double kSetRadius = 10.5;  // a numbered marker
// Ticks are never closer than a hundredth of a percent: their labels show
// at most two decimals.
constexpr double kFinestStep = 0.01;
// A close view of points that span less than this on an axis (a plan
// whose limits leave one mix) shows this much either side of them.
constexpr double kOnePointSpan = 0.01;
constexpr double kOnePointHalfView = 0.5;
// Sets whose risks and returns lie this near each other (percent) are one
// point, as their table shows them: one circle.
constexpr double kCoinciding = 0.005;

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

// A close view's range on one axis: its points and a margin of 8% each
// side, wider than a numbered marker's radius so that no marker sits on the
// frame; points that are one point but for rounding get a view of
// kOnePointHalfView either side. Risk stays at or above zero when every
// figure does.
void close_view_range(double& lo, double& hi, bool at_or_above_zero) {
  if (hi - lo < kOnePointSpan) {
    const double centre = (lo + hi) / 2;
    lo = centre - kOnePointHalfView;
    hi = centre + kOnePointHalfView;
  } else {
    const double margin = (hi - lo) * 0.08;
    lo -= margin;
    hi += margin;
  }
  if (at_or_above_zero) lo = std::max(0.0, lo);
}

Extent extent_of(const FrontierFigures& f, ChartView view) {
  Extent e;
  if (shows_investments(view)) {
    for (const auto& p : f.investments) e.add(p.at.risk_pct, p.at.return_pct);
    if (f.sp) e.add(f.sp->risk_pct, f.sp->return_pct);
  }
  for (const auto& p : f.sets)
    if (p) e.add(p->risk_pct, p->return_pct);
  // The frontier lines run out to the investments, which only the whole
  // view shows; the closer views cut them at their frame.
  if (shows_investments(view)) {
    for (const auto& p : f.exact_line) e.add(p.risk_pct, p.return_pct);
    for (const auto& p : f.long_only_line) e.add(p.risk_pct, p.return_pct);
  }
  for (const auto& p : {f.tangency, f.recommended})
    if (p) e.add(p->risk_pct, p->return_pct);
  if (f.rate_pct && view != ChartView::sets_enlarged) e.add(0, *f.rate_pct);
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
    close_view_range(e.x_lo, e.x_hi, e.x_lo >= 0);
    close_view_range(e.y_lo, e.y_hi, false);
  }
  return e;
}

// The axes of a view: the whole view from zero to round ends; the closer
// views span their points and the margin alone, with round ticks inside.
std::optional<AxisScale> axis_of(double lo, double hi, ChartView view, int most_intervals) {
  return view == ChartView::whole ? round_scale(lo, hi, most_intervals, kFinestStep)
                                  : scale_within(lo, hi, most_intervals, kFinestStep);
}

// A point label's width at kLabelFont: its bold capitals run wider than
// the average text.
double label_width(std::size_t chars) { return static_cast<double>(chars) * kLabelFont * 0.8; }

// A tick label's width at kLabelFont, as wide as the common sans-serif
// faces set its digits.
double tick_label_width(std::string_view text) {
  double ems = 0;
  for (char c : text) ems += c >= '0' && c <= '9' ? 0.64 : c == '-' ? 0.4 : 0.34;
  return ems * kLabelFont;
}

bool within(const AxisScale& s, double v) { return v >= s.low && v <= s.high; }

// The plot area's left and right edges: wide enough a margin for the tick
// labels, so that every one lies inside the drawing.
struct PlotEdges {
  double left = kLeft, right = kRight;
};

PlotEdges plot_edges(const AxisScale& xs, const AxisScale& ys) {
  PlotEdges edges;
  double widest = 0;
  for (double t : ys.ticks) widest = std::max(widest, tick_label_width(tick_label(ys, t)));
  edges.left = std::max(kLeft, kTitleColumn + widest + kTickLabelGap);
  // The risk axis' labels stand centred under their ticks: the last may
  // need the plot to end short of kRight. Each pass takes off what still
  // sticks out, which only shrinks.
  for (int pass = 0; pass < 4; ++pass) {
    const LinearMap x{xs.low, xs.high, edges.left, edges.right};
    double beyond = 0;
    for (double t : xs.ticks) beyond = std::max(beyond, x(t) + tick_label_width(tick_label(xs, t)) / 2 - (kWidth - 1));
    if (beyond <= 0) break;
    edges.right -= beyond + 0.5;
  }
  return edges;
}

// Where a point is drawn, as the drawing writes it: written once, however
// often the point appears (on the line, as a marker, at the end of a line).
struct PointText {
  SvgNumber x, y;
};

class Drawing {
 public:
  Drawing(const AxisScale& xs, const AxisScale& ys, const PlotEdges& edges)
      : xs_(xs), ys_(ys), edges_(edges), x_{xs.low, xs.high, edges.left, edges.right}, y_{ys.low, ys.high, kBottom, kTop} {}

  double x(double risk) const { return x_(risk); }
  double y(double ret) const { return y_(ret); }
  double left() const { return edges_.left; }
  double right() const { return edges_.right; }
  Box frame() const { return Box{edges_.left, kTop, edges_.right, kBottom}; }
  bool shows(const FrontierPoint& p) const { return within(xs_, p.risk_pct) && within(ys_, p.return_pct); }
  PointText text(const FrontierPoint& p) const { return {SvgNumber(x(p.risk_pct)), SvgNumber(y(p.return_pct))}; }

  // The texts of the points the drawing shows; none for the others.
  std::vector<std::optional<PointText>> texts(const std::vector<std::optional<FrontierPoint>>& points) const {
    std::vector<std::optional<PointText>> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(p && shows(*p) ? std::optional(text(*p)) : std::nullopt);
    return out;
  }

 private:
  const AxisScale& xs_;
  const AxisScale& ys_;
  PlotEdges edges_;
  LinearMap x_;
  LinearMap y_;
};

void axes(std::string& out, const AxisScale& xs, const AxisScale& ys, const Drawing& d) {
  const SvgNumber top(kTop), tick_bottom(kBottom + 5), x_label(kBottom + 19);
  const SvgNumber left(d.left()), right(d.right()), tick_left(d.left() - 5), y_label(d.left() - kTickLabelGap);
  append(out, "<rect class=\"plot-area\" x=\"", left, "\" y=\"", top, "\" width=\"", SvgNumber(d.right() - d.left()),
         "\" height=\"", SvgNumber(kBottom - kTop), "\"/>\n");
  for (double t : xs.ticks) {
    const SvgNumber px(d.x(t));
    append(out, "<g class=\"tick-x", t == 0 ? " zero" : "", "\"><line x1=\"", px, "\" y1=\"", top, "\" x2=\"", px,
           "\" y2=\"", tick_bottom, "\"/><text x=\"", px, "\" y=\"", x_label, "\">", tick_label(xs, t), "</text></g>\n");
  }
  for (double t : ys.ticks) {
    const SvgNumber py(d.y(t));
    append(out, "<g class=\"tick-y", t == 0 ? " zero" : "", "\"><line x1=\"", tick_left, "\" y1=\"", py, "\" x2=\"",
           right, "\" y2=\"", py, "\"/><text x=\"", y_label, "\" y=\"", SvgNumber(d.y(t) + 4), "\">",
           tick_label(ys, t), "</text></g>\n");
  }
  append(out, "<text class=\"axis-title\" x=\"", SvgNumber((d.left() + d.right()) / 2), "\" y=\"",
         SvgNumber(kHeight - 14), "\">Risk: standard deviation (%)</text>\n<text class=\"axis-title\" "
         "transform=\"translate(16 ", SvgNumber((kTop + kBottom) / 2), ") rotate(-90)\">Return (%)</text>\n");
}

// The optimum portfolios as a line, broken where a portfolio is not drawn.
void frontier_line(std::string& out, const std::vector<std::optional<PointText>>& sets) {
  auto run = sets.begin();
  while (run != sets.end()) {
    run = std::find_if(run, sets.end(), [](const auto& p) { return p.has_value(); });
    const auto run_end = std::find_if(run, sets.end(), [](const auto& p) { return !p.has_value(); });
    if (run_end - run >= 2) {
      out += "<polyline class=\"frontier\" points=\"";
      for (auto p = run; p != run_end; ++p) append(out, p == run ? "" : " ", (*p)->x, ",", (*p)->y);
      out += "\"/>\n";
    }
    run = run_end;
  }
}

// The part of a segment inside `frame` (Liang and Barsky's clipping): false
// when none of it is.
struct Segment {
  double x1, y1, x2, y2;
};
bool clip_segment(Segment& s, const Box& frame) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  double t0 = 0, t1 = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.x1 - frame.left, frame.right - s.x1, s.y1 - frame.top, frame.bottom - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // An end inside the frame stays exactly as it was, so that the next
  // segment, which starts there, joins on.
  const Segment whole = s;
  if (t0 > 0) {
    s.x1 = whole.x1 + t0 * dx;
    s.y1 = whole.y1 + t0 * dy;
  }
  if (t1 < 1) {
    s.x2 = whole.x1 + t1 * dx;
    s.y2 = whole.y1 + t1 * dy;
  }
  return true;
}

// A line through `points` as polylines of class `css_class`, cut at the
// plot area: a closer view shows only the part of a frontier near its sets.
void clipped_polyline(std::string& out, const char* css_class, const std::vector<FrontierPoint>& points,
                      const Drawing& d) {
  const Box frame = d.frame();
  // Open while the last segment ended inside the frame, where the next
  // one starts and joins on.
  bool open = false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Segment s{d.x(points[i - 1].risk_pct), d.y(points[i - 1].return_pct), d.x(points[i].risk_pct),
              d.y(points[i].return_pct)};
    const double end_x = s.x2, end_y = s.y2;
    if (!clip_segment(s, frame)) {
      if (open) out += "\"/>\n";
      open = false;
      continue;
    }
    if (!open) append(out, "<polyline class=\"", css_class, "\" points=\"", SvgNumber(s.x1), ",", SvgNumber(s.y1));
    append(out, " ", SvgNumber(s.x2), ",", SvgNumber(s.y2));
    open = s.x2 == end_x && s.y2 == end_y;
    if (!open) out += "\"/>\n";
  }
  if (open) out += "\"/>\n";
}

// The markers of a drawing, each at its own point, in the order they are
// drawn; and the labels they ask for.
class Markers {
 public:
  // A marker at (x, y) of `kind`, in the first form that leaves the
  // markers beneath it showing, with `number` (a set's) in it.
  const ChartMarker& add(MarkerKind kind, MarkerShape shape, double x, double y, std::string number = "") {
    ChartMarker m{kind, shape, x, y};
    m.digits = static_cast<int>(number.size());
    if (kind != MarkerKind::set) m = layers_.fitted(m);
    layers_.add(m);
    numbers_.push_back(std::move(number));
    return layers_.markers().back();
  }

  // A label beside the last marker added.
  void label(std::string html, std::size_t chars) { label_at(layers_.markers().size() - 1, std::move(html), chars); }
  bool has_label(std::string_view html) const {
    return std::find(texts_.begin(), texts_.end(), html) != texts_.end();
  }

  // The leader lines, the markers over them and the labels over all,
  // each label where it covers nothing. A set whose number a marker over
  // it would hide has its number beside it instead.
  void append_svg(std::string& out, const Box& area) {
    const std::vector<ChartMarker>& drawn = layers_.markers();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (numbers_[i].empty() || layers_.uncovered_number_share(i) >= kLegibleNumber) continue;
      label_at(i, numbers_[i], numbers_[i].size());
      numbers_[i].clear();
    }
    std::vector<Box> boxes;
    boxes.reserve(drawn.size());
    for (const ChartMarker& m : drawn) boxes.push_back(m.box());
    const auto placed = place_labels(requests_, boxes, area);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (!placed[i].leader) continue;
      append(out, "<line class=\"leader\" x1=\"", SvgNumber(requests_[i].x), "\" y1=\"", SvgNumber(requests_[i].y),
             "\" x2=\"", SvgNumber(placed[i].leader_x), "\" y2=\"", SvgNumber(placed[i].leader_y), "\"/>\n");
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) append_marker_svg(out, drawn[i], numbers_[i]);
    for (std::size_t i = 0; i < placed.size(); ++i)
      append(out, "<text class=\"point-label\" x=\"", SvgNumber(placed[i].x), "\" y=\"", SvgNumber(placed[i].y),
             "\" text-anchor=\"", placed[i].anchor, "\">", texts_[i], "</text>\n");
  }

 private:
  void label_at(std::size_t marker, std::string html, std::size_t chars) {
    const ChartMarker& m = layers_.markers()[marker];
    const Box b = m.box();
    requests_.push_back(LabelRequest{m.x, m.y, label_width(chars), kLabelFont, (b.right - b.left) / 2});
    texts_.push_back(std::move(html));
  }

  MarkerLayers layers_;
  std::vector<std::string> numbers_;
  std::vector<LabelRequest> requests_;
  std::vector<std::string> texts_;
};

// The optimum portfolios, each a circle with its number where the number
// has room, else a dot on the line; sets that coincide (limits that leave
// one mix) one circle, labelled with their numbers ("1–10").
void set_markers(Markers& markers, const FrontierFigures& f, const Drawing& d) {
  struct Group {
    std::size_t first, last;
    FrontierPoint at;
    double x, y;
  };
  std::vector<Group> groups;
  for (std::size_t k = 0; k < f.sets.size(); ++k) {
    if (!f.sets[k] || !d.shows(*f.sets[k])) continue;
    const FrontierPoint& p = *f.sets[k];
    if (!groups.empty() && std::fabs(groups.back().at.risk_pct - p.risk_pct) < kCoinciding &&
        std::fabs(groups.back().at.return_pct - p.return_pct) < kCoinciding)
      groups.back().last = k;
    else
      groups.push_back({k, k, p, d.x(p.risk_pct), d.y(p.return_pct)});
  }
  std::vector<std::pair<double, double>> numbered;
  for (const Group& g : groups) {
    bool room = true;
    for (const auto& [x, y] : numbered) room = room && std::hypot(x - g.x, y - g.y) >= 2 * kSetRadius + 1;
    if (room) numbered.emplace_back(g.x, g.y);
    const bool one = g.first == g.last;
    markers.add(MarkerKind::set, room ? MarkerShape::set_circle : MarkerShape::set_dot, g.x, g.y,
                room && one ? std::to_string(g.first + 1) : "");
    if (one) continue;
    std::string numbers = joined(std::to_string(g.first + 1), "&#8211;", std::to_string(g.last + 1));
    const std::size_t chars = shown_length(numbers);
    markers.label(std::move(numbers), chars);
  }
}

}  // namespace

std::string frontier_chart_svg(const FrontierFigures& f, ChartView view, const std::string& id) {
  const Extent e = extent_of(f, view);
  if (!e.any) return {};
  const auto xs = axis_of(e.x_lo, e.x_hi, view, 8);
  const auto ys = axis_of(e.y_lo, e.y_hi, view, 8);
  if (!xs || !ys) return {};
  const Drawing d(*xs, *ys, plot_edges(*xs, *ys));

  const char* title = view == ChartView::whole ? "Risk and return of the investments, the S&amp;P and the optimum portfolios"
                      : view == ChartView::sets_enlarged ? "The optimum portfolios enlarged"
                                                         : "The optimum portfolios mixed with the money market";
  std::string out;
  out.reserve(16 * 1024);
  append(out, "<svg class=\"chart frontier-chart\" viewBox=\"0 0 ", SvgNumber(kWidth), " ", SvgNumber(kHeight),
         "\" role=\"img\" aria-labelledby=\"", id, "-title\">\n<title id=\"", id, "-title\">", title, "</title>\n");
  axes(out, *xs, *ys, d);

  const bool mixes = f.mm_return_pct.has_value() && shows_mixes(view);
  const FrontierPoint mm{0, mixes ? *f.mm_return_pct : 0};
  const PointText mm_at = d.text(mm);
  const auto sets = d.texts(f.sets);
  const auto mixed = mixes ? d.texts(f.mixed) : std::vector<std::optional<PointText>>{};
  for (const auto& p : mixed) {
    if (p)
      append(out, "<line class=\"mm-line\" x1=\"", mm_at.x, "\" y1=\"", mm_at.y, "\" x2=\"", p->x, "\" y2=\"", p->y,
             "\"/>\n");
  }
  clipped_polyline(out, "long-only-frontier", f.long_only_line, d);
  // The rate at zero risk through T, on to the frame's right-hand side.
  if (f.rate_pct && f.tangency && f.tangency->risk_pct > 0) {
    const double slope = (f.tangency->return_pct - *f.rate_pct) / f.tangency->risk_pct;
    const double far = std::max(xs->high, f.tangency->risk_pct);
    clipped_polyline(out, "rate-line", {{0, *f.rate_pct}, {far, *f.rate_pct + slope * far}}, d);
  }
  if (f.exact_line.size() >= 2)
    clipped_polyline(out, "frontier exact", f.exact_line, d);
  else
    frontier_line(out, sets);

  // Every marker at its own point, in layers: the optimum portfolios, their
  // mixes, the investments, the S&P and the money market, T, and the
  // recommendation over all; each where it would hide too much of one
  // beneath drawn smaller or hollow. Only the labels move.
  Markers markers;
  set_markers(markers, f, d);
  for (std::size_t k = 0; k < mixed.size(); ++k)
    if (mixed[k]) markers.add(MarkerKind::mixed, MarkerShape::mixed_circle, d.x(f.mixed[k]->risk_pct), d.y(f.mixed[k]->return_pct));
  const auto at = [&](const FrontierPoint& p) { return std::pair{d.x(p.risk_pct), d.y(p.return_pct)}; };
  if (shows_investments(view)) {
    for (const auto& inv : f.investments) {
      if (!d.shows(inv.at)) continue;
      const auto [x, y] = at(inv.at);
      markers.add(MarkerKind::investment, MarkerShape::investment_square, x, y);
      markers.label(inv.label_html, shown_length(inv.label_html));
    }
    if (f.sp && d.shows(*f.sp)) {
      const auto [x, y] = at(*f.sp);
      markers.add(MarkerKind::sp, MarkerShape::sp_diamond, x, y);
      // The S&P chosen as an investment already has its name on the chart.
      if (!markers.has_label("S&amp;P")) markers.label("S&amp;P", 3);
    }
  }
  if (mixes && d.shows(mm)) {
    markers.add(MarkerKind::mm, MarkerShape::mm_triangle, d.x(0), d.y(mm.return_pct));
    markers.label("Money market", 12);
  }
  // The tangency portfolio and the recommendation, one marker where the
  // recommendation is T itself.
  const bool merged = f.tangency && f.recommended &&
                      std::hypot(d.x(f.tangency->risk_pct) - d.x(f.recommended->risk_pct),
                                 d.y(f.tangency->return_pct) - d.y(f.recommended->return_pct)) < 1;
  if (f.tangency && !merged && d.shows(*f.tangency)) {
    const auto [x, y] = at(*f.tangency);
    // Drawn smaller or hollow, T has no room for its letter beside it.
    if (!markers.add(MarkerKind::tangency, MarkerShape::tangency_square, x, y).shows_letter()) markers.label("T", 1);
  }
  if (f.recommended && d.shows(*f.recommended)) {
    const auto [x, y] = at(*f.recommended);
    markers.add(MarkerKind::recommended, MarkerShape::star, x, y);
    if (merged)
      markers.label("Recommended = T", 15);
    else
      markers.label("Recommended", 11);
  }
  markers.append_svg(out, Box{d.left() + 2, kTop + 2, d.right() - 2, kBottom - 2});
  out += "</svg>\n";
  return out;
}

}  // namespace qv::report
