// Places point labels in a chart so that they neither cover one another nor
// the markers, and so that each label stands clearly nearer its own marker
// than any other. The markers never move: only their labels do. Each label
// takes the first good spot of a few around its marker, greedily in the
// order given; where none is free, the free spot nearest its point further
// off, joined to the point by a leader line.
#pragma once

#include <string>
#include <vector>

namespace qv::report {

struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

struct LabelRequest {
  double x, y;        // the point's drawing coordinates
  double width;       // the label's estimated width
  double height;      // and height
  double marker_half = 6;  // half the size of the marker at the point, which the label stands beside
};

struct PlacedLabel {
  double x, y;              // where the text's anchor goes (its baseline)
  const char* anchor;       // "start", "middle" or "end"
  bool leader = false;      // it stands off its marker: a line joins them
  double leader_x = 0, leader_y = 0;  // the line's end at the label
};

// Nearer than this to another marker, a label could be read as that one's.
inline constexpr double kLabelClearance = 8;

// A spot for each request inside `area`, covering none of `markers` nor the
// labels placed before it, and if possible at least kLabelClearance off
// every marker but its own (those holding its point): the first such spot
// beside its marker (right, left, above, below, the corners), else the first
// of the spots further off in the same directions, else the free spot
// nearest its point anywhere in the area, with a leader line from the point
// to the label's nearest edge; a label with no free spot at all takes the
// one that covers least (the first of those that tie).
std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests, const std::vector<Box>& markers,
                                      const Box& area);

// The box a placed label's text takes, for a request's width and height.
Box label_box(const LabelRequest& request, const PlacedLabel& placed);

// A rough width of a text of `chars` characters at `font_size`, wide enough
// for capitals.
inline double text_width(std::size_t chars, double font_size) { return static_cast<double>(chars) * font_size * 0.72; }

}  // namespace qv::report
