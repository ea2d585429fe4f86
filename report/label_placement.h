// Places point labels in a chart so that they neither cover one another nor
// the markers, and so that each label stands clearly nearer its own marker
// than any other: each label takes the first good spot of a few around its
// point, greedily in the order given.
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
};

struct PlacedLabel {
  double x, y;              // where the text's anchor goes (its baseline)
  const char* anchor;       // "start", "middle" or "end"
  bool leader = false;      // it stands off its point: a line joins them
  double leader_x = 0, leader_y = 0;  // the line's end at the label
};

// A spot for each request inside `area`, covering none of `markers` nor the
// labels placed before it, and if possible some way off every marker but its
// own (the marker holding its point): the nearest such spot around its
// point, else one further off with a leader line; a label with no free spot
// at all takes the one that covers least.
std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests, const std::vector<Box>& markers,
                                      const Box& area);

// A rough width of a text of `chars` characters at `font_size`, wide enough
// for capitals.
inline double text_width(std::size_t chars, double font_size) { return static_cast<double>(chars) * font_size * 0.72; }

}  // namespace qv::report
