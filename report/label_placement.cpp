#include "report/label_placement.h"

#include <algorithm>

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
  return Box{left, baseline - r.height, left + r.width, baseline + r.height * 0.25};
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

}  // namespace

std::vector<PlacedLabel> place_labels(const std::vector<LabelRequest>& requests, const std::vector<Box>& markers,
                                      const Box& area) {
  std::vector<PlacedLabel> placed;
  std::vector<Box> labels;
  placed.reserve(requests.size());
  for (const LabelRequest& r : requests) {
    const double h = r.height;
    // Right, left, above, below, then the corners, then a little further out.
    const Spot spots[] = {
        {9, h * 0.35, "start"},       {-9, h * 0.35, "end"},        {0, -9, "middle"},
        {0, h + 8, "middle"},         {7, -7, "start"},             {-7, -7, "end"},
        {7, h + 6, "start"},          {-7, h + 6, "end"},           {9, -h * 0.9, "start"},
        {9, h * 1.6, "start"},        {-9, -h * 0.9, "end"},        {-9, h * 1.6, "end"},
        {0, -9 - h, "middle"},        {0, 2 * h + 8, "middle"},
    };
    auto good = [&](const Spot& s, bool clear_of_others) {
      const Box b = box_for(r, s);
      if (!inside(b, area)) return false;
      for (const Box& l : labels)
        if (b.overlaps(l)) return false;
      for (const Box& m : markers) {
        if (b.overlaps(m)) return false;
        if (clear_of_others && !holds(m, r.x, r.y) && gap(b, m) < kClearance) return false;
      }
      return true;
    };
    const Spot* chosen = nullptr;
    for (bool strict : {true, false}) {
      for (const Spot& s : spots) {
        if (good(s, strict)) {
          chosen = &s;
          break;
        }
      }
      if (chosen != nullptr) break;
    }
    if (chosen == nullptr) chosen = &spots[0];
    labels.push_back(box_for(r, *chosen));
    placed.push_back(PlacedLabel{r.x + chosen->dx, r.y + chosen->dy, chosen->anchor});
  }
  return placed;
}

}  // namespace qv::report
