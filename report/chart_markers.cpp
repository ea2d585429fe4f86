#include "report/chart_markers.h"

#include <algorithm>
#include <array>
#include <mutex>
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

// The square of the distance from p to the segment from a to b.
double segment_distance2(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

// The square of the distance from p to the outline, and whether p lies
// inside it.
void measure(const Outline& o, Point p, double& distance2, bool& inside) {
  if (o.polygon.empty()) {
    const double r = std::sqrt(p.x * p.x + p.y * p.y);
    distance2 = (r - o.radius) * (r - o.radius);
    inside = r <= o.radius;
    return;
  }
  distance2 = 1e300;
  inside = false;
  const std::size_t n = o.polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = o.polygon[i], b = o.polygon[j];
    distance2 = std::min(distance2, segment_distance2(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
}

// How far a shape's outline reaches from its point, across or up.
double reach_of(MarkerShape shape) {
  const Outline o = outline_of(shape);
  double reach = o.radius;
  for (const Point& p : o.polygon) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
  return reach;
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

}  // namespace

bool ChartMarker::paints(double px, double py) const {
  static const auto reaches = [] {
    std::array<double, 8> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = reach_of(static_cast<MarkerShape>(i));
    return r;
  }();
  const double scale = form_scale(form);
  // Far outside its box: at most its edge and light outline beyond its reach.
  const double box_half = reaches[static_cast<std::size_t>(shape)] * scale + kHalo;
  if (std::fabs(px - x) > box_half || std::fabs(py - y) > box_half) return false;
  const Point p{(px - x) / scale, (py - y) / scale};
  const Outline o = outline_of(shape);
  double distance2 = 0;
  bool inside = false;
  measure(o, p, distance2, inside);
  // A hollow marker's edge keeps its width at any size; a smaller one is
  // drawn smaller, edge and all.
  if (hollow(form)) {
    const double band = kHalo / 2 / scale;
    return distance2 <= band * band;
  }
  return inside || distance2 <= o.edge * o.edge / 4;
}

Box ChartMarker::box() const {
  const double scale = form_scale(form);
  const Outline o = outline_of(shape);
  const double reach = reach_of(shape);
  const double half = hollow(form) ? reach * scale + kHalo / 2 : (reach + std::max(o.edge, kHalo) / 2) * scale;
  return Box{x - half, y - half, x + half, y + half};
}

// The grid the markers are measured on: squares of half a unit (a marker
// is 8 to 31 units across), square c across from c / 2 to (c + 1) / 2.
constexpr double kCell = 0.5;

namespace {

// The squares a marker of one shape and form paints, around the corner of
// squares nearest its point: the same wherever it stands, so worked out
// once (a square is painted when its middle is).
struct Mask {
  long half = 0;  // squares either side of the point
  std::vector<unsigned char> cells;  // (2 half)^2, row by row
  long shown = 0;
  bool at(long i, long j) const { return cells[static_cast<std::size_t>(j * 2 * half + i)] != 0; }
};

const Mask& mask_of(MarkerShape shape, MarkerForm form) {
  constexpr std::size_t kShapes = 8, kForms = 5;
  static std::once_flag made[kShapes * kForms];
  static Mask masks[kShapes * kForms];
  const std::size_t k = static_cast<std::size_t>(shape) * kForms + static_cast<std::size_t>(form);
  std::call_once(made[k], [&] {
    ChartMarker m{MarkerKind::set, shape, 0, 0};
    m.form = form;
    Mask& mask = masks[k];
    mask.half = static_cast<long>(std::ceil(m.box().right / kCell));
    const long side = 2 * mask.half;
    mask.cells.resize(static_cast<std::size_t>(side * side));
    for (long j = 0; j < side; ++j)
      for (long i = 0; i < side; ++i) {
        const bool painted = m.paints((static_cast<double>(i - mask.half) + 0.5) * kCell,
                                      (static_cast<double>(j - mask.half) + 0.5) * kCell);
        mask.cells[static_cast<std::size_t>(j * side + i)] = painted;
        mask.shown += painted;
      }
  });
  return masks[k];
}

// A span of squares on one axis, first to last.
struct Span {
  long first, last;
  bool empty() const { return last < first; }
};
Span overlap(Span a, Span b) { return {std::max(a.first, b.first), std::min(a.last, b.last)}; }

}  // namespace

// A marker as laid on the grid: its mask at the corner nearest its point;
// for a set with a number, the squares of its number's box; and which of
// each the later markers of other kinds paint.
struct MarkerLayers::Layer {
  const Mask* mask = nullptr;
  long gx = 0, gy = 0;  // the corner: squares gx - half .. gx + half - 1 across
  std::vector<unsigned char> covered;
  long covered_count = 0;
  Span number_x{0, -1}, number_y{0, -1};
  std::vector<unsigned char> number_covered;
  long number_covered_count = 0;

  explicit Layer(const ChartMarker& m)
      : mask(&mask_of(m.shape, m.form)), gx(std::lround(m.x / kCell)), gy(std::lround(m.y / kCell)) {
    covered.assign(mask->cells.size(), 0);
    if (m.digits > 0) {
      const Box b = number_box(m);
      number_x = {static_cast<long>(std::ceil(b.left / kCell - 0.5)), static_cast<long>(std::floor(b.right / kCell - 0.5))};
      number_y = {static_cast<long>(std::ceil(b.top / kCell - 0.5)), static_cast<long>(std::floor(b.bottom / kCell - 0.5))};
      number_covered.assign(static_cast<std::size_t>((number_x.last - number_x.first + 1) *
                                                     (number_y.last - number_y.first + 1)),
                            0);
    }
  }
  Span across() const { return {gx - mask->half, gx + mask->half - 1}; }
  Span down() const { return {gy - mask->half, gy + mask->half - 1}; }
  bool paints(long cx, long cy) const { return mask->at(cx - gx + mask->half, cy - gy + mask->half); }
  std::size_t cell(long cx, long cy) const {
    return static_cast<std::size_t>((cy - gy + mask->half) * 2 * mask->half + (cx - gx + mask->half));
  }
  std::size_t number_cell(long cx, long cy) const {
    return static_cast<std::size_t>((cy - number_y.first) * (number_x.last - number_x.first + 1) + (cx - number_x.first));
  }
  long number_size() const { return static_cast<long>(number_covered.size()); }

  // Calls `visit(number, square)` for each square of its own, or of its
  // number's box, that `over` paints and nothing covers yet.
  template <class Visit>
  void newly_covered(const Layer& over, Visit visit) const {
    const Span x = overlap(across(), over.across()), y = overlap(down(), over.down());
    if (!x.empty() && !y.empty())
      for (long cy = y.first; cy <= y.last; ++cy)
        for (long cx = x.first; cx <= x.last; ++cx)
          if (over.paints(cx, cy) && paints(cx, cy) && !covered[cell(cx, cy)]) visit(false, cell(cx, cy));
    const Span nx = overlap(number_x, over.across()), ny = overlap(number_y, over.down());
    if (!nx.empty() && !ny.empty())
      for (long cy = ny.first; cy <= ny.last; ++cy)
        for (long cx = nx.first; cx <= nx.last; ++cx)
          if (over.paints(cx, cy) && !number_covered[number_cell(cx, cy)]) visit(true, number_cell(cx, cy));
  }

  // How many more of its squares, and of its number's, `over` would cover.
  std::pair<long, long> more_covered_by(const Layer& over) const {
    long more = 0, more_number = 0;
    newly_covered(over, [&](bool number, std::size_t) { ++(number ? more_number : more); });
    return {more, more_number};
  }

  void cover_by(const Layer& over) {
    std::vector<std::pair<bool, std::size_t>> squares;
    newly_covered(over, [&](bool number, std::size_t c) { squares.emplace_back(number, c); });
    for (const auto& [number, c] : squares) {
      (number ? number_covered : covered)[c] = 1;
      ++(number ? number_covered_count : covered_count);
    }
  }
};

MarkerLayers::MarkerLayers() = default;
MarkerLayers::~MarkerLayers() = default;
MarkerLayers::MarkerLayers(MarkerLayers&&) noexcept = default;
MarkerLayers& MarkerLayers::operator=(MarkerLayers&&) noexcept = default;

void MarkerLayers::add(const ChartMarker& marker) {
  Layer layer(marker);
  for (std::size_t i = 0; i < markers_.size(); ++i)
    if (markers_[i].kind != marker.kind) layers_[i].cover_by(layer);
  markers_.push_back(marker);
  layers_.push_back(std::move(layer));
}

double MarkerLayers::uncovered_share(std::size_t i) const {
  const Layer& l = layers_.at(i);
  return l.mask->shown > 0 ? static_cast<double>(l.mask->shown - l.covered_count) / static_cast<double>(l.mask->shown)
                           : 1.0;
}

double MarkerLayers::uncovered_number_share(std::size_t i) const {
  const Layer& l = layers_.at(i);
  return l.number_size() > 0
             ? static_cast<double>(l.number_size() - l.number_covered_count) / static_cast<double>(l.number_size())
             : 1.0;
}

ChartMarker MarkerLayers::fitted(ChartMarker marker) const {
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
    const Layer candidate(marker);
    double worst = 1;
    bool legible = true;
    for (std::size_t i = 0; i < markers_.size(); ++i) {
      if (markers_[i].kind == marker.kind) continue;
      const Layer& below = layers_[i];
      const auto [more, more_number] = below.more_covered_by(candidate);
      if (more == 0 && more_number == 0) {
        worst = std::min(worst, uncovered_share(i));
        continue;
      }
      const long shown = below.mask->shown;
      if (shown > 0)
        worst = std::min(worst, static_cast<double>(shown - below.covered_count - more) / static_cast<double>(shown));
      if (below.number_size() > 0)
        legible = legible && static_cast<double>(below.number_size() - below.number_covered_count - more_number) /
                                     static_cast<double>(below.number_size()) >=
                                 kLegibleNumber;
      // This form is neither taken nor the best left: no need to measure on.
      if (worst < kLeastUncovered && (kept || worst <= best_worst)) break;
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

double uncovered_share(const ChartMarker& below, const std::vector<const ChartMarker*>& over) {
  MarkerLayers layers;
  layers.add(below);
  for (const ChartMarker* m : over) layers.add(*m);
  return layers.uncovered_share(0);
}

ChartMarker fitted_marker(const ChartMarker& marker, const std::vector<ChartMarker>& drawn) {
  MarkerLayers layers;
  for (const ChartMarker& m : drawn) layers.add(m);
  return layers.fitted(marker);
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
