#include "report/label_placement.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace qv::report {

namespace {

struct Spot {
  double dx, dy;       // from the point to the box's reference corner
  const char* anchor;
};

Box box_for(const LabelRequest& r, const Spot& s) {
  // dx, dy place the baseline's anchor point; the box spans the text.
  const double x = r.x + s.dx;
  const double baseline = r.y + s.dy;
  double left = x;
  if (s.anchor[0] == 'e') left = x - r.width;
  if (s.anchor[0] == 'm') left = x - r.width / 2;
  return Box{left, baseline - r.height, left + r.width, baseline + r.height * 0.3};
}

bool inside(const Box& b, const Box& area) {
  return b.left >= area.left && b.right <= area.right && b.top >= area.top && b.bottom <= area.bottom;
}

bool holds(const Box& b, double x, double y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

// The free space between two boxes that do not overlap, across or up.
double gap(const Box& a, const Box& b) {
  return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom, 0.0});
}

// Nearer than this to another marker, a label could be read as that one's.
constexpr double kClearance = 8;

// The spots close enough to their point to need no leader line.
constexpr std::size_t kNearSpots = 14;

// The spots around a point, nearest first: right, left, above, below, the
// corners and a little further out; then the same directions further off,
// where a leader line ties the label to its point, and straight above or
// below it starting or ending there.
std::vector<Spot> spots_for(double h) {
  // The distances of the spots further off, twelve spots each.
  constexpr double kFurther[] = {22.0, 36.0, 54.0, 80.0, 110.0, 150.0};
  std::vector<Spot> spots;
  spots.reserve(kNearSpots + 12 * std::size(kFurther));
  spots = {
      {9, h * 0.35, "start"},       {-9, h * 0.35, "end"},        {0, -9, "middle"},
      {0, h + 8, "middle"},         {7, -7, "start"},             {-7, -7, "end"},
      {7, h + 6, "start"},          {-7, h + 6, "end"},           {9, -h * 0.9, "start"},
      {9, h * 1.6, "start"},        {-9, -h * 0.9, "end"},        {-9, h * 1.6, "end"},
      {0, -9 - h, "middle"},        {0, 2 * h + 8, "middle"},
  };
  for (double r : kFurther) {
    const double c = r * 0.7;
    const Spot further[] = {{r, h * 0.35, "start"}, {-r, h * 0.35, "end"}, {0, -r, "middle"}, {0, h + r, "middle"},
                            {c, -c, "start"},       {-c, -c, "end"},       {c, h + c, "start"}, {-c, h + c, "end"},
                            {0, -r, "start"},       {0, -r, "end"},        {0, h + r, "start"}, {0, h + r, "end"}};
    spots.insert(spots.end(), std::begin(further), std::end(further));
  }
  return spots;
}

// Where on `b` a line from (x, y) meets it: the nearest point of the box.
void nearest_point(const Box& b, double x, double y, double& px, double& py) {
  px = std::clamp(x, b.left, b.right);
  py = std::clamp(y, b.top, b.bottom);
}

}  // namespace

std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests, const std::vector<Box>& markers,
                                      const Box& area) {
  std::vector<PlacedLabel> placed;
  std::vector<Box> labels;
  placed.reserve(requests.size());
  for (const LabelRequest& r : requests) {
    const std::vector<Spot> spots = spots_for(r.height);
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
        else if (clear_of_others && !holds(m, r.x, r.y) && gap(b, m) < kClearance)
          ++count;
      }
      return count;
    };
    // A free spot: one that covers nothing, so the count can stop at one.
    std::size_t chosen = spots.size();
    for (bool strict : {true, false}) {
      for (std::size_t i = 0; i < spots.size() && chosen == spots.size(); ++i)
        if (covered(spots[i], strict, 1) == 0) chosen = i;
      if (chosen != spots.size()) break;
    }
    // No free spot at all: the one that covers least.
    if (chosen == spots.size()) {
      int least = -1;
      for (std::size_t i = 0; i < spots.size(); ++i) {
        const int c = covered(spots[i], false, std::numeric_limits<int>::max());
        if (c >= 0 && (least < 0 || c < least)) {
          least = c;
          chosen = i;
        }
      }
      if (chosen == spots.size()) chosen = 0;
    }
    const Spot& s = spots[chosen];
    const Box b = box_for(r, s);
    labels.push_back(b);
    PlacedLabel p{r.x + s.dx, r.y + s.dy, s.anchor};
    p.leader = chosen >= kNearSpots;
    if (p.leader) nearest_point(b, r.x, r.y, p.leader_x, p.leader_y);
    placed.push_back(p);
  }
  return placed;
}

}  // namespace qv::report
