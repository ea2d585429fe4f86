#include "report/frontier_chart.h"

#include <algorithm>
#include <cmath>

#include "report/axis_scale.h"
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
constexpr double kLeft = 60;
constexpr double kRight = 470;
constexpr double kTop = 10;
constexpr double kBottom = 284;
// The largest size the style sheet gives the point labels (in print):
// labels are placed for it, so at any smaller size they stand clear too.
constexpr double kLabelFont = 13.5;
constexpr double kSetRadius = 10.5;  // a numbered marker
constexpr double kSmallRadius = 4;   // a marker too close to a numbered one to hold its number
constexpr double kMixedRadius = 5;
constexpr double kTangencyHalf = 9;  // T's square and its stroke
constexpr double kStarHalf = 9;      // the recommendation's star
// A five-pointed star of outer radius 8.5 around the origin.
constexpr const char* kStarPath =
    "<path d=\"M0 -8.5 L2.1 -2.9 L8.1 -2.6 L3.4 1.1 L5 6.9 L0 3.6 L-5 6.9 L-3.4 1.1 L-8.1 -2.6 L-2.1 -2.9 Z\"/>";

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
    // A margin of 8% each side, wider than a numbered marker's radius, so
    // no marker sits on the frame; risk stays at or above zero when every
    // figure does.
    const double px = (e.x_hi - e.x_lo) * 0.08;
    const double py = (e.y_hi - e.y_lo) * 0.08;
    e.x_lo = e.x_lo >= 0 ? std::max(0.0, e.x_lo - px) : e.x_lo - px;
    e.x_hi += px;
    e.y_lo -= py;
    e.y_hi += py;
  }
  return e;
}

// The axes of a view: the whole view from zero to round ends; the closer
// views span their points and the margin alone, with round ticks inside.
std::optional<AxisScale> axis_of(double lo, double hi, ChartView view, int most_intervals) {
  return view == ChartView::whole ? round_scale(lo, hi, most_intervals) : scale_within(lo, hi, most_intervals);
}

// A point label's width at kLabelFont: its bold capitals run wider than
// the average text.
double label_width(std::size_t chars) { return static_cast<double>(chars) * kLabelFont * 0.8; }

bool within(const AxisScale& s, double v) { return v >= s.low && v <= s.high; }

// The parts of the frame that are the same in every chart, written once.
struct FrameTexts {
  SvgNumber top{kTop}, tick_bottom{kBottom + 5}, x_label{kBottom + 19};
  SvgNumber tick_left{kLeft - 5}, right{kRight}, y_label{kLeft - 8};
  SvgNumber set_radius{kSetRadius}, small_radius{kSmallRadius};
  std::string opening = joined("<svg class=\"chart frontier-chart\" viewBox=\"0 0 ", SvgNumber(kWidth), " ",
                               SvgNumber(kHeight), "\" role=\"img\" aria-labelledby=\"");
  std::string plot_area = joined("<rect class=\"plot-area\" x=\"", SvgNumber(kLeft), "\" y=\"", top, "\" width=\"",
                                 SvgNumber(kRight - kLeft), "\" height=\"", SvgNumber(kBottom - kTop), "\"/>\n");
  std::string axis_titles =
      joined("<text class=\"axis-title\" x=\"", SvgNumber((kLeft + kRight) / 2), "\" y=\"", SvgNumber(kHeight - 14),
             "\">Risk: standard deviation (%)</text>\n<text class=\"axis-title\" transform=\"translate(16 ",
             SvgNumber((kTop + kBottom) / 2), ") rotate(-90)\">Return (%)</text>\n");
};

const FrameTexts& frame_texts() {
  static const FrameTexts texts;
  return texts;
}

// Where a point is drawn, as the drawing writes it: written once, however
// often the point appears (on the line, as a marker, at the end of a line).
struct PointText {
  SvgNumber x, y;
};

class Drawing {
 public:
  Drawing(const AxisScale& xs, const AxisScale& ys)
      : xs_(xs), ys_(ys), x_{xs.low, xs.high, kLeft, kRight}, y_{ys.low, ys.high, kBottom, kTop} {}

  double x(double risk) const { return x_(risk); }
  double y(double ret) const { return y_(ret); }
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
  LinearMap x_;
  LinearMap y_;
};

void axes(std::string& out, const AxisScale& xs, const AxisScale& ys, const Drawing& d) {
  const FrameTexts& frame = frame_texts();
  out += frame.plot_area;
  for (double t : xs.ticks) {
    const SvgNumber px(d.x(t));
    append(out, "<g class=\"tick-x", t == 0 ? " zero" : "", "\"><line x1=\"", px, "\" y1=\"", frame.top, "\" x2=\"",
           px, "\" y2=\"", frame.tick_bottom, "\"/><text x=\"", px, "\" y=\"", frame.x_label, "\">", tick_label(xs, t),
           "</text></g>\n");
  }
  for (double t : ys.ticks) {
    const SvgNumber py(d.y(t));
    append(out, "<g class=\"tick-y", t == 0 ? " zero" : "", "\"><line x1=\"", frame.tick_left, "\" y1=\"", py,
           "\" x2=\"", frame.right, "\" y2=\"", py, "\"/><text x=\"", frame.y_label, "\" y=\"", SvgNumber(d.y(t) + 4),
           "\">", tick_label(ys, t), "</text></g>\n");
  }
  out += frame.axis_titles;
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
  const Box frame{kLeft, kTop, kRight, kBottom};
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

// The kinds of marker; markers of different kinds never cover each other.
enum class Kind { set, mixed, tangency, recommended, investment, sp, mm };

struct Marker {
  double x, y, half;  // where it is drawn and half its size (its stroke included)
  Kind kind;
  Box box() const { return Box{x - half, y - half, x + half, y + half}; }
};

// Where a marker of `kind` and half size `half` for the point (x, y) is
// drawn: at the point, unless a marker of another kind already drawn there
// would be covered; then at the nearest spot around the point where it
// covers none (and if possible no marker at all), tied to its point by a
// leader line. A marker with no such spot inside `area` stays at its point.
struct MarkerSpot {
  double x, y;
  bool moved;
};
MarkerSpot marker_spot(double x, double y, double half, Kind kind, const std::vector<Marker>& drawn, const Box& area) {
  auto clear = [&](double cx, double cy, bool of_every_kind) {
    const Box b{cx - half - 1, cy - half - 1, cx + half + 1, cy + half + 1};
    if (b.left < area.left || b.right > area.right || b.top < area.top || b.bottom > area.bottom) return false;
    for (const Marker& m : drawn)
      if ((of_every_kind || m.kind != kind) && b.overlaps(m.box())) return false;
    return true;
  };
  if (clear(x, y, false)) return {x, y, false};
  // Sixteen directions, the level and upright ones first, at growing distances.
  constexpr int kDirections = 16;
  for (bool of_every_kind : {true, false}) {
    for (double r = half + 6; r <= half + 96; r += 6) {
      for (int i = 0; i < kDirections; ++i) {
        const int turn = (i % 2 == 0 ? i / 2 : kDirections - 1 - i / 2);
        const double angle = 2 * 3.14159265358979323846 * turn / kDirections;
        const double cx = x + r * std::cos(angle), cy = y - r * std::sin(angle);
        if (clear(cx, cy, of_every_kind)) return {cx, cy, true};
      }
    }
  }
  return {x, y, false};
}

// A marker drawn at `at`, its shape drawn around the origin from the parts
// given. A marker moved off its point says where the point is (data-at), and
// a leader line into `leaders` joins the two.
template <class... Shape>
void marker_group(std::string& out, const char* kind, const PointText& at, const Shape&... shape) {
  append(out, "<g class=\"marker ", kind, "\" transform=\"translate(", at.x, " ", at.y, ")\">", shape..., "</g>\n");
}

template <class... Shape>
void moved_marker_group(std::string& out, std::string& leaders, const char* kind, const PointText& point,
                        const MarkerSpot& spot, const Shape&... shape) {
  if (!spot.moved) return marker_group(out, kind, point, shape...);
  const SvgNumber x(spot.x), y(spot.y);
  append(leaders, "<line class=\"leader\" x1=\"", point.x, "\" y1=\"", point.y, "\" x2=\"", x, "\" y2=\"", y, "\"/>\n");
  append(out, "<g class=\"marker ", kind, "\" transform=\"translate(", x, " ", y, ")\" data-at=\"", point.x, " ",
         point.y, "\">", shape..., "</g>\n");
}

}  // namespace

std::string frontier_chart_svg(const FrontierFigures& f, ChartView view, const std::string& id) {
  const Extent e = extent_of(f, view);
  if (!e.any) return {};
  const auto xs = axis_of(e.x_lo, e.x_hi, view, 8);
  const auto ys = axis_of(e.y_lo, e.y_hi, view, 8);
  if (!xs || !ys) return {};
  const Drawing d(*xs, *ys);
  const FrameTexts& frame = frame_texts();

  const char* title = view == ChartView::whole ? "Risk and return of the investments, the S&amp;P and the optimum portfolios"
                      : view == ChartView::sets_enlarged ? "The optimum portfolios enlarged"
                                                         : "The optimum portfolios mixed with the money market";
  std::string out;
  out.reserve(16 * 1024);
  append(out, frame.opening, id, "-title\">\n<title id=\"", id, "-title\">", title, "</title>\n");
  axes(out, *xs, *ys, d);
  const Box area{kLeft + 2, kTop + 2, kRight - 2, kBottom - 2};

  // Every point may be a marker; the investments, the S&P and the money
  // market have labels, each beside its marker.
  const std::size_t labelled = f.investments.size() + 2;
  std::vector<Marker> markers;
  markers.reserve(f.sets.size() + f.mixed.size() + labelled);
  std::vector<LabelRequest> labels;
  labels.reserve(labelled);
  std::vector<std::string_view> label_texts;
  label_texts.reserve(labelled);
  auto want_label = [&](const Marker& m, std::string_view text, std::size_t chars) {
    labels.push_back(LabelRequest{m.x, m.y, label_width(chars), kLabelFont});
    label_texts.push_back(text);
  };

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

  // The optimum portfolios first, plain and mixed: every other marker is
  // drawn over their line and circles.
  // A numbered marker only where its number has room; one too close to a
  // numbered neighbour is a small dot on the line.
  std::string points, leaders;
  points.reserve(4 * 1024);
  std::vector<Marker> numbered;
  numbered.reserve(f.sets.size());
  for (std::size_t k = 0; k < f.sets.size(); ++k) {
    if (!sets[k]) continue;
    const FrontierPoint& p = *f.sets[k];
    const double px = d.x(p.risk_pct), py = d.y(p.return_pct);
    bool room = true;
    for (const Marker& m : numbered) room = room && std::hypot(m.x - px, m.y - py) >= 2 * kSetRadius + 1;
    if (room) {
      numbered.push_back({px, py, kSetRadius, Kind::set});
      marker_group(points, "set", *sets[k], "<circle r=\"", frame.set_radius, "\"/><text y=\"4.5\">",
                   std::to_string(k + 1), "</text>");
    } else {
      marker_group(points, "set small", *sets[k], "<circle r=\"", frame.small_radius, "\"/>");
    }
    markers.push_back({px, py, (room ? kSetRadius : kSmallRadius) + 1, Kind::set});
  }
  // Each other marker where it covers no marker of another kind drawn before it.
  auto place = [&](const FrontierPoint& p, double half, Kind kind) {
    const MarkerSpot spot = marker_spot(d.x(p.risk_pct), d.y(p.return_pct), half, kind, markers, area);
    markers.push_back({spot.x, spot.y, half, kind});
    return spot;
  };
  for (std::size_t k = 0; k < mixed.size(); ++k) {
    if (!mixed[k]) continue;
    const MarkerSpot spot = place(*f.mixed[k], kMixedRadius + 1, Kind::mixed);
    moved_marker_group(points, leaders, "mixed", *mixed[k], spot, "<circle r=\"", SvgNumber(kMixedRadius), "\"/>");
  }
  // The tangency portfolio and the recommendation, one marker where the
  // recommendation is T itself.
  const bool merged = f.tangency && f.recommended &&
                      std::hypot(d.x(f.tangency->risk_pct) - d.x(f.recommended->risk_pct),
                                 d.y(f.tangency->return_pct) - d.y(f.recommended->return_pct)) < 1;
  if (f.tangency && !merged && d.shows(*f.tangency)) {
    const MarkerSpot spot = place(*f.tangency, kTangencyHalf, Kind::tangency);
    moved_marker_group(points, leaders, "tangency", d.text(*f.tangency), spot,
                       "<rect x=\"-7.5\" y=\"-7.5\" width=\"15\" height=\"15\" rx=\"2\"/><text y=\"4.5\">T</text>");
  }
  if (f.recommended && d.shows(*f.recommended)) {
    const MarkerSpot spot = place(*f.recommended, kStarHalf, Kind::recommended);
    moved_marker_group(points, leaders, "recommended", d.text(*f.recommended), spot, kStarPath);
    if (merged)
      want_label(markers.back(), "Recommended = T", 15);
    else
      want_label(markers.back(), "Recommended", 11);
  }
  for (const auto& inv : f.investments) {
    if (!shows_investments(view) || !d.shows(inv.at)) continue;
    const MarkerSpot spot = place(inv.at, 6, Kind::investment);
    moved_marker_group(points, leaders, "investment", d.text(inv.at), spot,
                       "<rect x=\"-5\" y=\"-5\" width=\"10\" height=\"10\"/>");
    want_label(markers.back(), inv.label_html, shown_length(inv.label_html));
  }
  if (shows_investments(view) && f.sp && d.shows(*f.sp)) {
    const MarkerSpot spot = place(*f.sp, 8, Kind::sp);
    moved_marker_group(points, leaders, "sp", d.text(*f.sp), spot, "<path d=\"M0 -7 L7 0 L0 7 L-7 0 Z\"/>");
    // The S&P chosen as an investment already has its name on the chart.
    if (std::find(label_texts.begin(), label_texts.end(), "S&amp;P") == label_texts.end())
      want_label(markers.back(), "S&amp;P", 3);
  }
  if (mixes && d.shows(mm)) {
    const MarkerSpot spot = place(mm, 8, Kind::mm);
    moved_marker_group(points, leaders, "mm", mm_at, spot, "<path d=\"M0 -7.5 L7 5.5 L-7 5.5 Z\"/>");
    want_label(markers.back(), "Money market", 12);
  }
  std::vector<Box> marker_boxes;
  marker_boxes.reserve(markers.size());
  for (const Marker& m : markers) marker_boxes.push_back(m.box());
  const auto placed = place_labels(labels, marker_boxes, area);
  // A label or marker that had to stand off its point is tied to it by a
  // thin line, drawn under the markers.
  out += leaders;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i].leader) continue;
    append(out, "<line class=\"leader\" x1=\"", SvgNumber(labels[i].x), "\" y1=\"", SvgNumber(labels[i].y), "\" x2=\"",
           SvgNumber(placed[i].leader_x), "\" y2=\"", SvgNumber(placed[i].leader_y), "\"/>\n");
  }
  out += points;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    append(out, "<text class=\"point-label\" x=\"", SvgNumber(placed[i].x), "\" y=\"", SvgNumber(placed[i].y),
           "\" text-anchor=\"", placed[i].anchor, "\">", label_texts[i], "</text>\n");
  }
  out += "</svg>\n";
  return out;
}

}  // namespace qv::report
