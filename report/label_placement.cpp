#include "report/label_placement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace qv::report {

namespace {

struct Spot {
  double dx, dy;       // from the point to the text's anchor on its baseline
  const char* anchor;
};

Box box_at(const LabelRequest& r, double x, double baseline, const char* anchor) {
  double left = x;
  if (anchor[0] == 'e') left = x - r.width;
  if (anchor[0] == 'm') left = x - r.width / 2;
  return Box{left, baseline - r.height, left + r.width, baseline + r.height * 0.3};
}

Box box_for(const LabelRequest& r, const Spot& s) { return box_at(r, r.x + s.dx, r.y + s.dy, s.anchor); }

bool inside(const Box& b, const Box& area) {
  return b.left >= area.left && b.right <= area.right && b.top >= area.top && b.bottom <= area.bottom;
}

bool holds(const Box& b, double x, double y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

// The free space between two boxes that do not overlap, across or up.
double gap(const Box& a, const Box& b) {
  return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom, 0.0});
}

// The spots beside a marker, which need no leader line.
constexpr std::size_t kNearSpots = 14;

// The spots around a point, nearest first: beside the marker to the right,
// left, above, below, at the corners and a little further out; then the
// same directions further off, where a leader line ties the label to its
// point, and straight above or below it starting or ending there. `d` is
// how far beside the point a label stands clear of its marker.
std::vector<Spot> spots_for(double h, double d) {
  constexpr double kFurther[] = {22.0, 36.0, 54.0, 80.0, 110.0, 150.0};
  const double c = d * 7 / 9;
  std::vector<Spot> spots;
  spots.reserve(kNearSpots + 12 * std::size(kFurther));
  spots = {
      {d, h * 0.35, "start"},       {-d, h * 0.35, "end"},        {0, -d, "middle"},
      {0, h + d - 1, "middle"},     {c, -c, "start"},             {-c, -c, "end"},
      {c, h + c - 1, "start"},      {-c, h + c - 1, "end"},       {d, -h * 0.9, "start"},
      {d, h * 1.6, "start"},        {-d, -h * 0.9, "end"},        {-d, h * 1.6, "end"},
      {0, -d - h, "middle"},        {0, 2 * h + d - 1, "middle"},
  };
  for (double further : kFurther) {
    const double r = further + d - 9;
    const double k = r * 0.7;
    const Spot more[] = {{r, h * 0.35, "start"}, {-r, h * 0.35, "end"}, {0, -r, "middle"}, {0, h + r, "middle"},
                         {k, -k, "start"},       {-k, -k, "end"},       {k, h + k, "start"}, {-k, h + k, "end"},
                         {0, -r, "start"},       {0, -r, "end"},        {0, h + r, "start"}, {0, h + r, "end"}};
    spots.insert(spots.end(), std::begin(more), std::end(more));
  }
  return spots;
}

// Where on `b` a line from (x, y) meets it: the nearest point of the box.
void nearest_point(const Box& b, double x, double y, double& px, double& py) {
  px = std::clamp(x, b.left, b.right);
  py = std::clamp(y, b.top, b.bottom);
}

double distance_to(const Box& b, double x, double y) {
  double px = 0, py = 0;
  nearest_point(b, x, y, px, py);
  return std::hypot(px - x, py - y);
}

// Every spot of the area on a grid of `step` units, as anchors of text
// starting there, nearest the point first.
std::vector<Spot> area_spots(const LabelRequest& r, const Box& area, double step) {
  std::vector<std::pair<double, Spot>> found;
  for (double top = area.top; top + r.height * 1.3 <= area.bottom; top += step)
    for (double left = area.left; left + r.width <= area.right; left += step) {
      const Spot s{left - r.x, top + r.height - r.y, "start"};
      found.emplace_back(distance_to(box_for(r, s), r.x, r.y), s);
    }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Spot> spots;
  spots.reserve(found.size());
  for (const auto& f : found) spots.push_back(f.second);
  return spots;
}

}  // namespace

Box label_box(const LabelRequest& request, const PlacedLabel& placed) {
  return box_at(request, placed.x, placed.y, placed.anchor);
}

std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests, const std::vector<Box>& markers,
                                      const Box& area) {
  std::vector<PlacedLabel> placed;
  std::vector<Box> labels;
  placed.reserve(requests.size());
  for (const LabelRequest& r : requests) {
    const std::vector<Spot> spots = spots_for(r.height, std::max(9.0, r.marker_half + 3));
    // How many things a spot's box covers, counted up to `enough`; -1
    // outside the area.
    auto covered = [&](const Spot& s, bool clear_of_others, int enough) {
      const Box b = box_for(r, s);
      if (!inside(b, area)) return -1;
      int count = 0;
      for (std::size_t i = 0; i < labels.size() && count < enough; ++i) count += b.overlaps(labels[i]) ? 1 : 0;
      for (std::size_t i = 0; i < markers.size() && count < enough; ++i) {
        const Box& m = markers[i];
        if (b.overlaps(m))
          ++count;
        else if (clear_of_others && !holds(m, r.x, r.y) && gap(b, m) < kLabelClearance)
          ++count;
      }
      return count;
    };
    // A free spot: one that covers nothing, so the count can stop at one.
    std::optional<Spot> chosen;
    bool leader = false;
    std::vector<Spot> anywhere;
    for (bool strict : {true, false}) {
      for (std::size_t i = 0; i < spots.size() && !chosen; ++i)
        if (covered(spots[i], strict, 1) == 0) {
          chosen = spots[i];
          leader = i >= kNearSpots;
        }
      if (chosen) break;
      if (anywhere.empty()) anywhere = area_spots(r, area, 3);
      for (std::size_t i = 0; i < anywhere.size() && !chosen; ++i)
        if (covered(anywhere[i], strict, 1) == 0) chosen = anywhere[i];
      if (chosen) {
        leader = true;
        break;
      }
    }
    // No free spot at all: the one that covers least.
    if (!chosen) {
      int least = -1;
      for (std::size_t i = 0; i < spots.size(); ++i) {
        const int c = covered(spots[i], false, std::numeric_limits<int>::max());
        if (c >= 0 && (least < 0 || c < least)) {
          least = c;
          chosen = spots[i];
          leader = i >= kNearSpots;
        }
      }
      if (!chosen) chosen = spots[0];
    }
    const Box b = box_for(r, *chosen);
    labels.push_back(b);
    PlacedLabel p{r.x + chosen->dx, r.y + chosen->dy, chosen->anchor};
    p.leader = leader;
    if (p.leader) nearest_point(b, r.x, r.y, p.leader_x, p.leader_y);
    placed.push_back(p);
  }
  return placed;
}

}  // namespace qv::report
