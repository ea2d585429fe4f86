// Where the charts' point labels go, worked by hand: a label 40 wide and 10
// high for a point at (100, 100) whose marker is 10 across. Its box spans
// from 10 above its baseline to 3 below; beside the marker it stands 9 off
// the point (7 at the corners).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/label_placement.h"

namespace qv::testing {
namespace {

using report::Box;
using report::LabelRequest;
using report::PlacedLabel;

constexpr LabelRequest kLabel{100, 100, 40, 10, 5};
constexpr Box kOwnMarker{95, 95, 105, 105};
constexpr Box kWideArea{0, 0, 300, 300};

struct Case {
  const char* what;
  Box area;
  std::vector<Box> markers;
  LabelRequest label;
  PlacedLabel expected;
};

TEST(ReportLabelPlacement, TakesTheFirstGoodSpotAroundItsPoint) {
  const Case cases[] = {
      {"right of its marker when that is free", kWideArea, {kOwnMarker}, kLabel, {109, 103.5, "start"}},
      // Another marker 8 or more right of the label's box is clear of it;
      // nearer, the label could be read as that one's: the left side.
      {"another marker 8 off", kWideArea, {kOwnMarker, {157, 95, 167, 105}}, kLabel, {109, 103.5, "start"}},
      {"another marker 7.9 off", kWideArea, {kOwnMarker, {156.9, 95, 166.9, 105}}, kLabel, {91, 103.5, "end"}},
      // Its own marker, the one holding its point, is never too near.
      {"its own marker wide", kWideArea, {{60, 95, 105, 105}}, kLabel, {109, 103.5, "start"}},
      // At the area's top the spots beside and above do not fit; the one
      // below does. A box that reaches the top exactly fits.
      {"at the area's top", {0, 10, 300, 300}, {}, {100, 12, 40, 10, 5}, {100, 30, "middle"}},
      {"touching the area's top", {0, 10, 300, 300}, {}, {100, 16.5, 40, 10, 5}, {109, 20, "start"}},
      // Beside a larger marker the label stands further off, clear of it.
      {"beside a larger marker", kWideArea, {{88.6, 88.6, 111.4, 111.4}}, {100, 100, 40, 10, 11.4},
       {114.4, 103.5, "start"}},
  };
  for (const Case& c : cases) {
    const auto placed = report::place_labels({c.label}, c.markers, c.area);
    ASSERT_EQ(placed.size(), 1u) << c.what;
    EXPECT_DOUBLE_EQ(placed[0].x, c.expected.x) << c.what;
    EXPECT_DOUBLE_EQ(placed[0].y, c.expected.y) << c.what;
    EXPECT_EQ(std::string(placed[0].anchor), c.expected.anchor) << c.what;
    EXPECT_FALSE(placed[0].leader) << c.what;
  }
}

TEST(ReportLabelPlacement, WithEverySpotBesideTakenTheFirstFurtherOffWithALeader) {
  // Two bars close by on either side cover all 14 spots beside the marker;
  // the first spot further off, 22 to the right, is 12 clear of the bar.
  const std::vector<Box> bars = {{108.5, 70, 110, 135}, {90, 70, 91.5, 135}};
  const auto placed = report::place_labels({kLabel}, bars, kWideArea);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].x, 122);
  EXPECT_DOUBLE_EQ(placed[0].y, 103.5);
  EXPECT_EQ(std::string(placed[0].anchor), "start");
  EXPECT_TRUE(placed[0].leader);
  // The leader runs from the point to the nearest point of the label's box.
  EXPECT_DOUBLE_EQ(placed[0].leader_x, 122);
  EXPECT_DOUBLE_EQ(placed[0].leader_y, 100);
}

TEST(ReportLabelPlacement, WithNoSpotAroundItTheNearestFreePlaceInTheArea) {
  // A marker over all but a strip 45 wide at the area's left: no spot
  // around the point is free; the label goes into the strip, as near the
  // point as it can (its box ends 43 across, on the grid of 3 from the
  // area's edge), tied to it by a leader.
  const Box area{0, 0, 400, 300};
  const std::vector<Box> markers = {{45, 0, 400, 300}};
  const LabelRequest label{200, 150, 40, 10, 5};
  const auto placed = report::place_labels({label}, markers, area);
  ASSERT_EQ(placed.size(), 1u);
  const Box box = report::label_box(label, placed[0]);
  EXPECT_LE(box.right, 45);
  EXPECT_GE(box.left, 0);
  EXPECT_DOUBLE_EQ(box.right, 43);
  EXPECT_LE(box.top, 150);
  EXPECT_GE(box.bottom, 150);
  EXPECT_TRUE(placed[0].leader);
  EXPECT_DOUBLE_EQ(placed[0].leader_x, 43);
  EXPECT_DOUBLE_EQ(placed[0].leader_y, 150);
}

TEST(ReportLabelPlacement, WithNothingFreeTheSpotThatCoversLeastTheFirstOfATie) {
  // One marker over the whole area: every spot covers it once, and the
  // first, right of the point, is taken.
  const std::vector<Box> everywhere = {{0, 0, 300, 300}};
  auto placed = report::place_labels({kLabel}, everywhere, kWideArea);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].x, 109);
  EXPECT_EQ(std::string(placed[0].anchor), "start");
  EXPECT_FALSE(placed[0].leader);
  // A second marker right of the point: that spot covers two, and of the
  // spots that cover one the first, left of the point, is taken.
  placed = report::place_labels({kLabel}, {everywhere[0], {120, 95, 130, 105}}, kWideArea);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].x, 91);
  EXPECT_EQ(std::string(placed[0].anchor), "end");
  EXPECT_FALSE(placed[0].leader);
}

TEST(ReportLabelPlacement, ALaterLabelKeepsClearOfTheEarlierOnes) {
  // The second point 10 below the first: its right spot would cover the
  // first label, so it takes its left.
  const auto placed = report::place_labels({kLabel, {100, 110, 40, 10, 5}}, {}, kWideArea);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_DOUBLE_EQ(placed[0].x, 109);
  EXPECT_DOUBLE_EQ(placed[1].x, 91);
  EXPECT_DOUBLE_EQ(placed[1].y, 113.5);
  EXPECT_EQ(std::string(placed[1].anchor), "end");
}

}  // namespace
}  // namespace qv::testing
