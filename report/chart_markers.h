// The frontier chart's markers: their shapes, what each paints, and how it
// is drawn. Every marker stands at its own point. Where markers of
// different kinds meet, the later one is drawn smaller or hollow, so that
// the one beneath still shows; how much of a marker shows is measured on
// the same shapes the drawing writes.
#pragma once

#include <string>
#include <vector>

#include "report/label_placement.h"

namespace qv::report {

// The kinds of marker, in the order they are drawn: each later kind over
// the earlier ones.
enum class MarkerKind { set, mixed, investment, sp, mm, tangency, recommended };

// What a marker looks like.
enum class MarkerShape {
  set_circle,  // a numbered set (or sets that coincide)
  set_dot,     // a set too close to a numbered one to hold its number
  mixed_circle,
  investment_square,
  sp_diamond,
  mm_triangle,
  tangency_square,  // with its letter T when drawn whole
  star,             // the recommendation
};

// How it is drawn: whole, smaller (three fifths, or two fifths where small
// markers crowd; without a letter), as its outline only (without a letter),
// or as an outline large enough to frame what lies beneath (T's frames a
// numbered set's circle).
enum class MarkerForm { full, small, open, frame, smallest };

struct ChartMarker {
  MarkerKind kind;
  MarkerShape shape;
  double x = 0, y = 0;  // its point, in drawing units: where it is drawn
  MarkerForm form = MarkerForm::full;
  int digits = 0;  // a set circle's number, the digits it has (none: 0)

  // Whether it paints the point (px, py), its light outline included.
  bool paints(double px, double py) const;
  // The box around all it paints.
  Box box() const;
  // Its letter (T's) is drawn inside it.
  bool shows_letter() const { return shape == MarkerShape::tangency_square && form == MarkerForm::full; }
};

// Less than this uncovered, a marker is drawn smaller or hollow over another.
inline constexpr double kLeastUncovered = 0.45;
// Less than this of its number uncovered, a set's number is not legible.
inline constexpr double kLegibleNumber = 0.9;

// The markers of a drawing in the order they are drawn, each over the ones
// before, and what of each the later markers of other kinds leave showing:
// measured on a grid of half units, each marker's shape laid on it at the
// corner nearest its point.
class MarkerLayers {
 public:
  MarkerLayers();
  ~MarkerLayers();
  MarkerLayers(MarkerLayers&&) noexcept;
  MarkerLayers& operator=(MarkerLayers&&) noexcept;

  // `marker` in the first of its forms (whole; then for T hollow, framing,
  // smaller; for the others smaller, hollow, framing; then smallest) in
  // which every marker of another kind drawn so far keeps at least
  // kLeastUncovered of itself uncovered, and every set's number stays
  // legible; else the first form that keeps the share alone; else the
  // form that leaves the most. Where it stands it stays.
  ChartMarker fitted(ChartMarker marker) const;
  // Draws `marker` over the ones before.
  void add(const ChartMarker& marker);

  const std::vector<ChartMarker>& markers() const { return markers_; }
  // The share (0 to 1) of what marker `i` paints on its own, and of its
  // number's box, that no later marker of another kind paints.
  double uncovered_share(std::size_t i) const;
  double uncovered_number_share(std::size_t i) const;

 private:
  struct Layer;
  std::vector<ChartMarker> markers_;
  std::vector<Layer> layers_;
};

// The share of what `below` paints that none of `over` of another kind
// paints; and `marker` fitted over `drawn`, as MarkerLayers measures them.
double uncovered_share(const ChartMarker& below, const std::vector<const ChartMarker*>& over);
ChartMarker fitted_marker(const ChartMarker& marker, const std::vector<ChartMarker>& drawn);

// The marker as an SVG group at its point, with `inside` (a set's number)
// written in it; its class names its kind ("marker set", "marker sp open").
void append_marker_svg(std::string& out, const ChartMarker& marker, const std::string& inside = "");

}  // namespace qv::report
