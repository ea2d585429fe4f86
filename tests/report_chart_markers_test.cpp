// The chart markers' shapes and the forms they take where they meet,
// checked against areas worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "report/chart_markers.h"

namespace qv::testing {
namespace {

using report::ChartMarker;
using report::MarkerForm;
using report::MarkerKind;
using report::MarkerShape;

ChartMarker at_origin(MarkerKind kind, MarkerShape shape, MarkerForm form = MarkerForm::full) {
  ChartMarker m{kind, shape, 100, 100};
  m.form = form;
  return m;
}

TEST(ReportChartMarkers, WhatAMarkerShowsUncoveredIsItsAreaLessWhatCoversIt) {
  // A set's circle paints a disc of 10.5 and half its 1.8 stroke: 11.4.
  // An investment's square of 10 with half its stroke of 1 is 11 across,
  // wholly inside the disc; a smaller one 6.6 across.
  const ChartMarker set = at_origin(MarkerKind::set, MarkerShape::set_circle);
  const double disc = std::numbers::pi * 11.4 * 11.4;
  struct Case {
    MarkerForm form;
    double covered_area;
  } cases[] = {{MarkerForm::full, 11.0 * 11.0}, {MarkerForm::small, 6.6 * 6.6}};
  for (const Case& c : cases) {
    const ChartMarker square = at_origin(MarkerKind::investment, MarkerShape::investment_square, c.form);
    EXPECT_NEAR(report::uncovered_share(set, {&square}), 1 - c.covered_area / disc, 0.01);
  }
  // A marker of its own kind never counts as covering it.
  const ChartMarker other_set = at_origin(MarkerKind::set, MarkerShape::set_dot);
  EXPECT_DOUBLE_EQ(report::uncovered_share(set, {&other_set}), 1.0);
  // The square, 30 units off, leaves it whole.
  ChartMarker away = at_origin(MarkerKind::investment, MarkerShape::investment_square);
  away.x += 30;
  EXPECT_DOUBLE_EQ(report::uncovered_share(set, {&away}), 1.0);
}

TEST(ReportChartMarkers, AHollowMarkerPaintsItsEdgeAloneAtItsOwnWidth) {
  // T's hollow square of 15 with its light outline of 3.6: the band from
  // 5.7 to 9.3 either side of its point; framing, 1.8 times as large.
  const ChartMarker open = at_origin(MarkerKind::tangency, MarkerShape::tangency_square, MarkerForm::open);
  EXPECT_FALSE(open.paints(100, 100));
  EXPECT_TRUE(open.paints(107.5, 100));
  EXPECT_TRUE(open.paints(109.2, 100));
  EXPECT_FALSE(open.paints(109.4, 100));
  EXPECT_FALSE(open.paints(105.6, 100));
  const ChartMarker frame = at_origin(MarkerKind::tangency, MarkerShape::tangency_square, MarkerForm::frame);
  EXPECT_FALSE(frame.paints(111.6, 100));
  EXPECT_TRUE(frame.paints(113.5, 100));
  EXPECT_NEAR(frame.box().right, 100 + 13.5 + 1.8, 1e-9);
}

TEST(ReportChartMarkers, ALaterMarkerTakesTheFirstFormThatLeavesTheOneBeneathShowing) {
  struct Case {
    const char* what;
    ChartMarker below;
    ChartMarker later;
    MarkerForm expected;
  };
  const Case cases[] = {
      // The square covers 121 of the set's 408: it stays whole (though it
      // hides the number, which then stands beside the set).
      {"an investment on a set", at_origin(MarkerKind::set, MarkerShape::set_circle),
       at_origin(MarkerKind::investment, MarkerShape::investment_square), MarkerForm::full},
      // The S&P's diamond (7.7 from its point to its corners) leaves 22 of
      // the square's 121 uncovered, the smaller diamond 78.
      {"the S&P on an investment", at_origin(MarkerKind::investment, MarkerShape::investment_square),
       at_origin(MarkerKind::sp, MarkerShape::sp_diamond), MarkerForm::small},
      // T whole would hide most of a set's circle, and hollow its number:
      // T frames the circle.
      {"T on a numbered set", [] {
         ChartMarker m = at_origin(MarkerKind::set, MarkerShape::set_circle);
         m.digits = 2;
         return m;
       }(),
       at_origin(MarkerKind::tangency, MarkerShape::tangency_square), MarkerForm::frame},
      // Over a dot of 4.4, T hollow (from 5.7 out) leaves all of it.
      {"T on a set's dot", at_origin(MarkerKind::set, MarkerShape::set_dot),
       at_origin(MarkerKind::tangency, MarkerShape::tangency_square), MarkerForm::open},
      // Markers 30 apart do not meet.
      {"apart", at_origin(MarkerKind::mm, MarkerShape::mm_triangle), [] {
         ChartMarker m = at_origin(MarkerKind::recommended, MarkerShape::star);
         m.x += 30;
         return m;
       }(),
       MarkerForm::full},
  };
  for (const Case& c : cases) {
    const ChartMarker fitted = report::fitted_marker(c.later, {c.below});
    EXPECT_EQ(fitted.form, c.expected) << c.what;
    EXPECT_EQ(fitted.x, c.later.x) << c.what << ": a marker never moves";
    EXPECT_EQ(fitted.y, c.later.y) << c.what;
    EXPECT_GE(report::uncovered_share(c.below, {&fitted}), report::kLeastUncovered) << c.what;
  }
}

TEST(ReportChartMarkers, TheDrawingsGroupStandsAtThePointAndSaysWhereThatIs) {
  ChartMarker star{MarkerKind::recommended, MarkerShape::star, 12.5, 40.25};
  star.form = MarkerForm::small;
  std::string svg;
  report::append_marker_svg(svg, star);
  EXPECT_EQ(svg.rfind("<g class=\"marker recommended reduced\" transform=\"translate(12.5 40.25) scale(0.6)\" "
                      "data-at=\"12.5 40.25\">",
                      0),
            0u)
      << svg;
  svg.clear();
  report::append_marker_svg(svg, {MarkerKind::set, MarkerShape::set_circle, 3, 4}, "7");
  EXPECT_EQ(svg,
            "<g class=\"marker set\" transform=\"translate(3 4)\" data-at=\"3 4\"><circle r=\"10.5\"/>"
            "<text y=\"4.5\">7</text></g>\n");
}

}  // namespace
}  // namespace qv::testing
