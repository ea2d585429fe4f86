#include "report/chart_markers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

#include "report/page_text.h"
#include "report/svg_number.h"

namespace qv::report {

namespace {

struct Point {
  double x, y;
};

// A five-pointed star of outer radius 8.5 around the origin.
constexpr Point kStar[] = {{0, -8.5}, {2.1, -2.9}, {8.1, -2.6}, {3.4, 1.1},  {5, 6.9},
                           {0, 3.6},  {-5, 6.9},  {-3.4, 1.1}, {-8.1, -2.6}, {-2.1, -2.9}};
constexpr Point kInvestment[] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
constexpr Point kDiamond[] = {{0, -7}, {7, 0}, {0, 7}, {-7, 0}};
constexpr Point kTriangle[] = {{0, -7.5}, {7, 5.5}, {-7, 5.5}};
constexpr Point kTangency[] = {{-7.5, -7.5}, {7.5, -7.5}, {7.5, 7.5}, {-7.5, 7.5}};

constexpr double kSmallScale = 0.6;
constexpr double kSmallestScale = 0.4;
// A framing outline: T's 13.5 units from its centre, clear of a set circle.
constexpr double kFrameScale = 1.8;
// The light outline drawn under a marker's own edge (the style sheet's
// stroke width for .halo), and the width of a hollow marker's edge.
constexpr double kHalo = 3.6;

// A shape's outline: a circle of `radius` or a polygon; the width of what
// its edge paints when drawn whole (its stroke or its light outline,
// whichever is wider); and whether it has a light outline to draw.
struct Outline {
  double radius = 0;
  std::span<const Point> polygon;
  double edge = 0;
  bool halo = false;
};

Outline outline_of(MarkerShape shape) {
  switch (shape) {
    case MarkerShape::set_circle: return {10.5, {}, 1.8, false};
    case MarkerShape::set_dot: return {4, {}, 0.8, false};
    case MarkerShape::mixed_circle: return {5, {}, kHalo, true};
    case MarkerShape::investment_square: return {0, kInvestment, 1, false};
    case MarkerShape::sp_diamond: return {0, kDiamond, 1, false};
    case MarkerShape::mm_triangle: return {0, kTriangle, 1, false};
    case MarkerShape::tangency_square: return {0, kTangency, kHalo, true};
    case MarkerShape::star: return {0, kStar, kHalo, true};
  }
  return {};
}

double segment_distance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance from p to the outline, and whether p lies inside it.
void measure(const Outline& o, Point p, double& distance, bool& inside) {
  if (o.polygon.empty()) {
    const double r = std::hypot(p.x, p.y);
    distance = std::fabs(r - o.radius);
    inside = r <= o.radius;
    return;
  }
  distance = 1e300;
  inside = false;
  const std::size_t n = o.polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = o.polygon[i], b = o.polygon[j];
    distance = std::min(distance, segment_distance(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
}

const char* kind_class(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::set: return "set";
    case MarkerKind::mixed: return "mixed";
    case MarkerKind::investment: return "investment";
    case MarkerKind::sp: return "sp";
    case MarkerKind::mm: return "mm";
    case MarkerKind::tangency: return "tangency";
    case MarkerKind::recommended: return "recommended";
  }
  return "";
}

// The shape's element `scale` times its size, with `attributes` (a class)
// in it.
void append_shape(std::string& out, MarkerShape shape, double scale, const char* attributes) {
  const Outline o = outline_of(shape);
  const auto square = [&](double half, double corner) {
    const SvgNumber from(-half * scale), size(2 * half * scale);
    append(out, "<rect", attributes, " x=\"", from, "\" y=\"", from, "\" width=\"", size, "\" height=\"", size, "\"");
    if (corner > 0) append(out, " rx=\"", SvgNumber(corner * scale), "\"");
    out += "/>";
  };
  if (shape == MarkerShape::tangency_square) {
    square(7.5, 2);
  } else if (shape == MarkerShape::investment_square) {
    square(5, 0);
  } else if (o.polygon.empty()) {
    append(out, "<circle", attributes, " r=\"", SvgNumber(o.radius * scale), "\"/>");
  } else {
    append(out, "<path", attributes, " d=\"");
    for (std::size_t i = 0; i < o.polygon.size(); ++i)
      append(out, i == 0 ? "M" : " L", SvgNumber(o.polygon[i].x * scale), " ", SvgNumber(o.polygon[i].y * scale));
    out += " Z\"/>";
  }
}

// How much larger than its shape a form draws the marker.
double form_scale(MarkerForm form) {
  switch (form) {
    case MarkerForm::small: return kSmallScale;
    case MarkerForm::smallest: return kSmallestScale;
    case MarkerForm::frame: return kFrameScale;
    default: return 1.0;
  }
}

bool hollow(MarkerForm form) { return form == MarkerForm::open || form == MarkerForm::frame; }

// The box a set circle's number takes around the circle's centre: its
// digits at the largest size the style sheet gives them, from the top of a
// figure to its baseline.
Box number_box(const ChartMarker& m) {
  const double half = m.digits * 0.64 * 13.5 / 2 + 0.5;
  return Box{m.x - half, m.y - 5.5, m.x + half, m.y + 5};
}

// The share of the samples in `area` that `below` paints, if `painted_only`,
// which none of `over` paints.
double uncovered_in(const ChartMarker& below, const Box& area, const std::vector<const ChartMarker*>& over,
                    bool painted_only) {
  constexpr double kStep = 0.25;
  std::vector<const ChartMarker*> near;
  for (const ChartMarker* m : over)
    if (m->kind != below.kind && m->box().overlaps(area)) near.push_back(m);
  long shown = 0, uncovered = 0;
  for (double py = area.top + kStep / 2; py < area.bottom; py += kStep)
    for (double px = area.left + kStep / 2; px < area.right; px += kStep) {
      if (painted_only && !below.paints(px, py)) continue;
      ++shown;
      uncovered += std::none_of(near.begin(), near.end(), [&](const ChartMarker* m) { return m->paints(px, py); });
    }
  return shown > 0 ? static_cast<double>(uncovered) / static_cast<double>(shown) : 1.0;
}

}  // namespace

bool ChartMarker::paints(double px, double py) const {
  const double scale = form_scale(form);
  const Point p{(px - x) / scale, (py - y) / scale};
  const Outline o = outline_of(shape);
  double distance = 0;
  bool inside = false;
  measure(o, p, distance, inside);
  // A hollow marker's edge keeps its width at any size; a smaller one is
  // drawn smaller, edge and all.
  if (hollow(form)) return distance * scale <= kHalo / 2;
  return inside || distance <= o.edge / 2;
}

Box ChartMarker::box() const {
  const double scale = form_scale(form);
  const Outline o = outline_of(shape);
  double reach = o.radius;
  for (const Point& p : o.polygon) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
  const double half = hollow(form) ? reach * scale + kHalo / 2 : (reach + std::max(o.edge, kHalo) / 2) * scale;
  return Box{x - half, y - half, x + half, y + half};
}

double uncovered_share(const ChartMarker& below, const std::vector<const ChartMarker*>& over) {
  return uncovered_in(below, below.box(), over, true);
}

double uncovered_number_share(const ChartMarker& below, const std::vector<const ChartMarker*>& over) {
  return below.digits > 0 ? uncovered_in(below, number_box(below), over, false) : 1.0;
}

ChartMarker fitted_marker(ChartMarker marker, const std::vector<ChartMarker>& drawn) {
  // T frames a set's circle before it would hide the set's number; the
  // others are drawn smaller first, which keeps their look, and framing
  // after, which only a small marker beneath allows; smallest of all where
  // small markers crowd.
  constexpr MarkerForm kTangencyForms[] = {MarkerForm::full, MarkerForm::open, MarkerForm::frame, MarkerForm::small,
                                           MarkerForm::smallest};
  constexpr MarkerForm kOtherForms[] = {MarkerForm::full, MarkerForm::small, MarkerForm::open, MarkerForm::frame,
                                        MarkerForm::smallest};
  const std::span<const MarkerForm> forms =
      marker.kind == MarkerKind::tangency ? std::span<const MarkerForm>(kTangencyForms) : kOtherForms;
  std::optional<ChartMarker> kept;  // the first form that keeps the share, numbers aside
  ChartMarker best = marker;
  double best_worst = -1;
  for (MarkerForm form : forms) {
    marker.form = form;
    const Box box = marker.box();
    double worst = 1;
    bool legible = true;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const ChartMarker& below = drawn[i];
      if (below.kind == marker.kind || !below.box().overlaps(box)) continue;
      std::vector<const ChartMarker*> over;
      for (std::size_t j = i + 1; j < drawn.size(); ++j) over.push_back(&drawn[j]);
      over.push_back(&marker);
      worst = std::min(worst, uncovered_share(below, over));
      legible = legible && uncovered_number_share(below, over) >= kLegibleNumber;
    }
    if (worst >= kLeastUncovered && legible) return marker;
    if (worst >= kLeastUncovered && !kept) kept = marker;
    if (worst > best_worst) {
      best_worst = worst;
      best = marker;
    }
  }
  return kept ? *kept : best;
}

void append_marker_svg(std::string& out, const ChartMarker& m, const std::string& inside) {
  const SvgNumber x(m.x), y(m.y);
  const bool reduced = m.form == MarkerForm::small || m.form == MarkerForm::smallest;
  const char* form = reduced ? " reduced" : hollow(m.form) ? " open" : "";
  // A smaller marker is scaled, edges and all; a hollow one keeps its edge.
  const double scale = m.form == MarkerForm::frame ? kFrameScale : 1.0;
  const char* dot = m.shape == MarkerShape::set_dot ? " small" : "";
  append(out, "<g class=\"marker ", kind_class(m.kind), dot, form, "\" transform=\"translate(", x, " ", y, ")");
  if (reduced) append(out, " scale(", SvgNumber(form_scale(m.form)), ")");
  append(out, "\" data-at=\"", x, " ", y, "\">");
  // A hollow marker always has its light outline, so its edge stands out
  // against whatever lies beneath.
  if (outline_of(m.shape).halo || hollow(m.form)) append_shape(out, m.shape, scale, " class=\"halo\"");
  append_shape(out, m.shape, scale, "");
  if (m.shows_letter()) out += "<text y=\"4.5\">T</text>";
  if (!inside.empty()) append(out, "<text y=\"4.5\">", inside, "</text>");
  out += "</g>\n";
}

}  // namespace qv::report
