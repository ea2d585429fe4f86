// The page's drawings: round-number axes, and every marker where its figures
// put it, read back through the axis ticks as a reader of the chart would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "report/axis_scale.h"
#include "report/frontier_chart.h"
#include "report/heat_colour.h"
#include "report/report_page.h"
#include "report/svg_number.h"
#include "report/weight_bars.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/settings_report.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool is_round_step(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(mantissa - m) < 1e-9) return true;
  return false;
}

struct ScaleCase {
  double lo, hi;
  int most;
  double step, low, high;  // worked by hand
};

TEST(ReportAxisScale, SmallestRoundStepThatCovers) {
  const ScaleCase cases[] = {
      {0, 22.61, 10, 5, 0, 25},     // 2.261 a step at most: 5, not 2 (12 intervals)
      {0, 17.73, 8, 5, 0, 20},      // 2 would need 9 intervals
      {1.6, 2.39, 10, 0.1, 1.6, 2.4},
      {2.35, 3.05, 8, 0.1, 2.3, 3.1},
      {-3.2, 7.9, 8, 2, -4, 8},
      {0, 100, 5, 20, 0, 100},
      {-12, 100, 5, 50, -50, 100},  // 20 would need 6 intervals
      {4, 4, 8, 0.2, 3.4, 4.6},     // a single value: a unit around it
  };
  for (const auto& c : cases) {
    const auto s = report::round_scale(c.lo, c.hi, c.most);
    ASSERT_TRUE(s) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s->step, c.step, 1e-12) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s->low, c.low, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s->high, c.high, 1e-9) << c.lo << ".." << c.hi;
  }
}

TEST(ReportAxisScale, TicksAreRoundEvenlySpacedAndCoverWithFewIntervals) {
  // A brute-force look over many ranges: the properties any scale must have.
  for (double lo = -50; lo < 50; lo += 3.7) {
    for (double span : {1e-4, 0.013, 0.6, 3.0, 47.0, 1234.5}) {
      const double hi = lo + span;
      const auto s = report::round_scale(lo, hi, 8);
      ASSERT_TRUE(s);
      EXPECT_TRUE(is_round_step(s->step)) << s->step;
      EXPECT_LE(s->low, lo);
      EXPECT_GE(s->high, hi);
      ASSERT_GE(s->ticks.size(), 2u);
      EXPECT_LE(s->ticks.size(), 9u);
      for (std::size_t i = 1; i < s->ticks.size(); ++i) EXPECT_NEAR(s->ticks[i] - s->ticks[i - 1], s->step, s->step * 1e-9);
      // Minimal: the next smaller round step would need more intervals.
      const double smaller = s->step / (is_round_step(s->step / 2) ? 2.0 : 2.5);
      EXPECT_GT(std::ceil(hi / smaller) - std::floor(lo / smaller), 8) << lo << " " << span;
    }
  }
}

TEST(ReportAxisScale, LabelsShowTheStepsDecimals) {
  // 0.43 in at most 8 intervals: 0.05 would take 10 (-0.15 to 0.35), 0.1 takes 6.
  auto s = report::round_scale(-0.12, 0.31, 8);
  ASSERT_TRUE(s);
  std::vector<std::string> labels;
  for (double t : s->ticks) labels.push_back(report::tick_label(*s, t));
  EXPECT_EQ(labels, (std::vector<std::string>{"-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4"}));
  // 0.0123: 0.001 would take 13 intervals, 0.002 takes 7.
  s = report::round_scale(0, 0.0123, 8);
  ASSERT_TRUE(s);
  EXPECT_EQ(report::tick_label(*s, s->ticks[1]), "0.002");
  EXPECT_EQ(report::tick_label(*s, s->ticks.back()), "0.014");
}

// The C library's "%.*f" with the scale's decimals, as an independent
// reference; a label longer than 63 characters (a scale of absurdly small
// figures) keeps its first 63, as it always has.
std::string printf_tick_label(const report::AxisScale& s, double tick) {
  if (std::fabs(tick) < s.step / 2) tick = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", s.decimals, tick);
  return text;
}

TEST(ReportAxisScale, LabelsAreTheCLibrarysTextOfTheTick) {
  const std::pair<double, double> spans[] = {
      {-0.12, 0.31}, {0, 0.0123}, {-37.5, 112.25}, {1e6, 3.5e6}, {-2e-9, 7e-9},
      {1e-40, 2e-40},  // 41 decimals
      {1e-70, 3e-70},  // labels longer than 63 characters
      {0.1, 0.1},      {-1e15, 1e15}, {1e17, 9e18},
  };
  for (const auto& [lo, hi] : spans) {
    const auto s = report::round_scale(lo, hi, 8);
    ASSERT_TRUE(s) << lo << " " << hi;
    for (double t : s->ticks)
      EXPECT_EQ(report::tick_label(*s, t), printf_tick_label(*s, t)) << lo << " " << hi << " " << t;
  }
}

TEST(ReportAxisScale, NoScaleWithoutFiniteBounds) {
  EXPECT_FALSE(report::round_scale(kNaN, 1));
  EXPECT_FALSE(report::round_scale(0, kInf));
  EXPECT_FALSE(report::round_scale(-1e308, 1e308));  // the span itself overflows
  EXPECT_FALSE(report::round_scale(1e300, 1e300));   // a unit is lost in the last place
}

// The frontier drawings of the sample run, each marker mapped back to figures.
class ReportFrontierChart : public ::testing::Test {
 protected:
  void SetUp() override {
    run = sample_run_report(fixture("sample_run.alocdump"));
    page = report::build_report_page(run);
    frontier = element_with_id(page, "frontier", "section");
    ASSERT_FALSE(frontier.empty());
    charts = chart_drawings(frontier);
    // The whole view, the optimum portfolios enlarged, and the mixes.
    ASSERT_EQ(charts.size(), 3u);
  }

  struct Read {
    std::string kind;
    double risk, ret;
    std::string text;
  };

  static std::vector<Read> read_back(const std::string& svg) {
    const auto xt = ticks(svg, 'x');
    const auto yt = ticks(svg, 'y');
    std::vector<Read> out;
    for (const auto& m : markers(svg)) out.push_back({m.kind, figure_at(xt, m.x), figure_at(yt, m.y), m.text});
    return out;
  }

  // A coordinate is written with two decimals over a plot of about 640 by
  // 360 units; read back, it is within this share of the axis' range.
  static constexpr double kReadTolerance = 0.01 / 300;

  report::RunReport run;
  std::string page, frontier;
  std::vector<std::string> charts;
};

TEST_F(ReportFrontierChart, WholeViewPutsEveryPointWhereItsFiguresSay) {
  const auto points = read_back(charts[0]);
  const double x_range = 25, y_range = 20;  // the sample's axes: 0 to 25 and 0 to 20 percent
  const auto xt = ticks(charts[0], 'x');
  const auto yt = ticks(charts[0], 'y');
  EXPECT_EQ(xt.front().value, 0);
  EXPECT_EQ(xt.back().value, x_range);
  EXPECT_EQ(yt.front().value, 0);
  EXPECT_EQ(yt.back().value, y_range);
  // Risk across to the right, return up (drawing coordinates grow downwards).
  EXPECT_GT(xt.back().position, xt.front().position);
  EXPECT_LT(yt.back().position, yt.front().position);

  std::vector<Read> investments, sets, mixed, sp, mm;
  for (const auto& p : points) {
    if (p.kind == "investment") investments.push_back(p);
    if (p.kind.rfind("set", 0) == 0) sets.push_back(p);
    if (p.kind == "mixed") mixed.push_back(p);
    if (p.kind == "sp") sp.push_back(p);
    if (p.kind == "mm") mm.push_back(p);
  }
  ASSERT_EQ(investments.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& inv = run.statistics->investments[i];
    EXPECT_NEAR(investments[i].risk, inv.sd * 100, x_range * kReadTolerance) << i;
    EXPECT_NEAR(investments[i].ret, inv.mean * 100, y_range * kReadTolerance) << i;
  }
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_NEAR(sp[0].risk, 18.51, 0.01);
  EXPECT_NEAR(sp[0].ret, 17.73, 0.01);
  ASSERT_EQ(sets.size(), 10u);
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_NEAR(sets[k].risk, run.plan->sets[k].risk_pct, x_range * kReadTolerance) << k;
    EXPECT_NEAR(sets[k].ret, run.plan->sets[k].return_pct, y_range * kReadTolerance) << k;
  }
  // Money market 40 percent at 4.5: at zero risk, and each mix at 0.6 of its
  // portfolio's risk.
  ASSERT_EQ(mm.size(), 1u);
  EXPECT_NEAR(mm[0].risk, 0, x_range * kReadTolerance);
  EXPECT_NEAR(mm[0].ret, 4.5, y_range * kReadTolerance);
  ASSERT_EQ(mixed.size(), 10u);
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_NEAR(mixed[k].risk, 0.6 * run.plan->sets[k].risk_pct, x_range * kReadTolerance) << k;
    EXPECT_NEAR(mixed[k].ret, run.money_market->mixed[k].return_pct, y_range * kReadTolerance) << k;
  }
  std::size_t mm_lines = 0;
  for (const auto& line : elements(charts[0], "line")) mm_lines += attribute(line, "class") == "mm-line";
  EXPECT_EQ(mm_lines, 10u) << "a line from the money market to each mix";
}

TEST_F(ReportFrontierChart, EnlargedViewNumbersEveryPortfolio) {
  const auto points = read_back(charts[1]);
  ASSERT_EQ(points.size(), 10u);
  const auto xt = ticks(charts[1], 'x');
  const auto yt = ticks(charts[1], 'y');
  const double x_range = xt.back().value - xt.front().value;
  const double y_range = yt.back().value - yt.front().value;
  EXPECT_LT(x_range, 1.0) << "the ten portfolios fill the drawing";
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(points[k].kind, "set");
    EXPECT_EQ(points[k].text, std::to_string(k + 1));
    EXPECT_NEAR(points[k].risk, run.plan->sets[k].risk_pct, x_range * kReadTolerance) << k;
    EXPECT_NEAR(points[k].ret, run.plan->sets[k].return_pct, y_range * kReadTolerance) << k;
  }
  // Ticks 1-2-5 apart.
  EXPECT_TRUE(is_round_step(xt[1].value - xt[0].value));
  EXPECT_TRUE(is_round_step(yt[1].value - yt[0].value));
}

// The closer views fill their plot with their points: a margin of about a
// twelfth each side, no more (ends rounded out to ticks would give the room
// away), and ticks still round.
TEST_F(ReportFrontierChart, CloseViewsSpanTheirPointsWithAMargin) {
  for (std::size_t view : {1u, 2u}) {
    const std::string& svg = charts[view];
    const std::string plot = svg.substr(svg.find("<rect class=\"plot-area\""));
    const double left = std::strtod(attribute(plot, "x").c_str(), nullptr);
    const double top = std::strtod(attribute(plot, "y").c_str(), nullptr);
    const double width = std::strtod(attribute(plot, "width").c_str(), nullptr);
    const double height = std::strtod(attribute(plot, "height").c_str(), nullptr);
    double x_lo = 1e9, x_hi = -1e9, y_lo = 1e9, y_hi = -1e9;
    for (const auto& m : markers(svg)) {
      x_lo = std::min(x_lo, m.x);
      x_hi = std::max(x_hi, m.x);
      y_lo = std::min(y_lo, m.y);
      y_hi = std::max(y_hi, m.y);
    }
    // 8% of the points' span each side, but none below zero risk, where the
    // money market of the mixes' view stands.
    const double x_margin_left = view == 2 ? 0 : 0.08;
    for (const auto& [lo, hi, from, size, low_margin] :
         {std::tuple{x_lo, x_hi, left, width, x_margin_left}, std::tuple{y_lo, y_hi, top, height, 0.08}}) {
      EXPECT_NEAR((hi - lo) / size, 1 / (1.08 + low_margin), 0.01) << view;
      EXPECT_NEAR((lo - from) / size, low_margin / (1.08 + low_margin), 0.01) << view;
    }
    const auto xt = ticks(svg, 'x');
    const auto yt = ticks(svg, 'y');
    ASSERT_GE(xt.size(), 2u);
    ASSERT_GE(yt.size(), 2u);
    EXPECT_TRUE(is_round_step(xt[1].value - xt[0].value));
    EXPECT_TRUE(is_round_step(yt[1].value - yt[0].value));
  }
}

TEST(ReportFrontierChartFigures, PointsWithoutFiguresAreLeftOut) {
  report::RunReport run = sample_run_report("");
  run.plan->sets[3].risk_pct = kNaN;
  run.plan->sets[6].return_pct = kInf;
  run.statistics->investments[1].sd = kNaN;
  run.money_market->mixed[2].return_pct = kNaN;
  const std::string page = report::build_report_page(run);
  const auto charts = chart_drawings(element_with_id(page, "frontier", "section"));
  ASSERT_EQ(charts.size(), 3u);
  int sets = 0, investments = 0, mixed = 0;
  for (const auto& m : markers(charts[0])) {
    sets += m.kind.rfind("set", 0) == 0;
    investments += m.kind == "investment";
    mixed += m.kind == "mixed";
  }
  EXPECT_EQ(sets, 8);
  EXPECT_EQ(investments, 3);
  // Mix 3 has no return, and mix 4 no risk, since its portfolio has none.
  EXPECT_EQ(mixed, 8);
  // The line is broken where a portfolio is missing: 1-3, 5-6, 8-10.
  EXPECT_EQ(elements(charts[1], "polyline").size(), 3u);
  for (const char* bad : {"nan", "inf", "NaN"}) EXPECT_EQ(page.find(bad), std::string::npos) << bad;
}

// Limits that leave one mix: ten sets at one point but for rounding, T and
// the recommendation on it. The enlarged view shows half a point of risk
// and return either side, its ticks at most two decimals apart; the sets
// are one circle labelled with their numbers.
TEST(ReportFrontierChartFigures, OnePointGetsAViewOfHalfAPointEitherSide) {
  report::FrontierFigures f;
  for (int k = 0; k < 10; ++k) f.sets.push_back(report::FrontierPoint{8.0 + 2e-8 * k, 10.29 - 2e-8 * k});
  f.tangency = f.recommended = report::FrontierPoint{8.0, 10.29};
  f.rate_pct = 4.5;
  const std::string svg = report::frontier_chart_svg(f, report::ChartView::sets_enlarged, "c");
  const auto xt = ticks(svg, 'x'), yt = ticks(svg, 'y');
  ASSERT_GE(xt.size(), 2u);
  ASSERT_GE(yt.size(), 2u);
  const auto low_high = [](const std::vector<TickAt>& t, double position_lo, double position_hi) {
    return std::pair{figure_at(t, position_lo), figure_at(t, position_hi)};
  };
  const std::string plot = svg.substr(svg.find("<rect class=\"plot-area\""));
  const double left = std::strtod(attribute(plot, "x").c_str(), nullptr);
  const double top = std::strtod(attribute(plot, "y").c_str(), nullptr);
  const double right = left + std::strtod(attribute(plot, "width").c_str(), nullptr);
  const double bottom = top + std::strtod(attribute(plot, "height").c_str(), nullptr);
  const auto [risk_lo, risk_hi] = low_high(xt, left, right);
  const auto [return_lo, return_hi] = low_high(yt, bottom, top);
  EXPECT_NEAR(risk_lo, 7.5, 1e-3);
  EXPECT_NEAR(risk_hi, 8.5, 1e-3);
  EXPECT_NEAR(return_lo, 9.79, 1e-3);
  EXPECT_NEAR(return_hi, 10.79, 1e-3);
  for (const auto& g : elements(svg, "g")) {
    const std::string cls = attribute(g, "class");
    if (cls != "tick-x" && cls != "tick-y") continue;
    const std::string label = text_of(elements(g, "text").at(0));
    const std::size_t point = label.find('.');
    EXPECT_TRUE(point == std::string::npos || label.size() - point - 1 <= 2) << label;
  }
  int sets = 0, recommended = 0;
  for (const auto& m : markers(svg)) {
    sets += m.kind == "set";
    recommended += m.kind == "recommended";
    EXPECT_NEAR(figure_at(xt, m.x), 8.0, 1e-3) << m.kind;
    EXPECT_NEAR(figure_at(yt, m.y), 10.29, 1e-3) << m.kind;
  }
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(recommended, 1);
  EXPECT_NE(svg.find(">1&#8211;10</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Recommended = T</text>"), std::string::npos);
}

// Every marker of every drawing is drawn where its point is: the centre it
// is moved to is the point it names.
TEST(ReportFrontierChartFigures, EveryMarkerIsDrawnAtThePointItNames) {
  for (const report::RunReport& run : {sample_run_report(""), settings_run_report("")}) {
    const std::string page = report::build_report_page(run);
    int seen = 0;
    for (const auto& chart : chart_drawings(element_with_id(page, "frontier", "section")))
      for (const auto& g : elements(chart, "g")) {
        if (attribute(g, "class").rfind("marker ", 0) != 0) continue;
        ++seen;
        const std::string transform = attribute(g, "transform");
        const std::string at = attribute(g, "data-at");
        ASSERT_EQ(transform.rfind("translate(", 0), 0u) << g;
        EXPECT_EQ(transform.substr(10, transform.find(')') - 10), at) << g;
      }
    EXPECT_GT(seen, 40);
  }
}

TEST(ReportFrontierChartFigures, NothingToDrawGivesNoDrawing) {
  report::FrontierFigures f;
  f.sets = {std::nullopt, report::drawable_point(kNaN, 1)};
  EXPECT_EQ(report::frontier_chart_svg(f, report::ChartView::whole, "c"), "");
  // Finite figures, but no scale spans them.
  f.sets.push_back(report::drawable_point(-1e308, 0));
  f.sets.push_back(report::drawable_point(1e308, 0));
  EXPECT_EQ(report::frontier_chart_svg(f, report::ChartView::whole, "c"), "");
}

TEST(ReportWeightBars, SegmentsStackEachPortfoliosWeights) {
  // Portfolio 1: 60 and 40 percent; portfolio 2: 130 and -30 (a short
  // position below zero); portfolio 3: one weight without a value.
  const std::vector<std::vector<double>> weights = {{60, 40}, {130, -30}, {kNaN, 100}};
  const std::string svg = report::weight_bars_svg({"AAAAA", "BBBBB"}, weights, "w");
  const auto yt = ticks(svg, 'y');
  ASSERT_GE(yt.size(), 2u);
  EXPECT_EQ(yt.front().value, -50);
  EXPECT_EQ(yt.back().value, 150);
  const auto bars = elements(svg, "g");
  std::vector<std::vector<std::pair<double, double>>> spans;  // per bar, per segment: from and to, in percent
  for (const auto& g : bars) {
    if (attribute(g, "class") != "bar") continue;
    spans.emplace_back();
    for (const auto& rect : elements(g, "rect")) {
      const double top = std::strtod(attribute(rect, "y").c_str(), nullptr);
      const double height = std::strtod(attribute(rect, "height").c_str(), nullptr);
      spans.back().push_back({figure_at(yt, top + height), figure_at(yt, top)});
    }
  }
  ASSERT_EQ(spans.size(), 3u);
  const double tol = 200 * 0.01 / 200;
  ASSERT_EQ(spans[0].size(), 2u);
  EXPECT_NEAR(spans[0][0].first, 0, tol);
  EXPECT_NEAR(spans[0][0].second, 60, tol);
  EXPECT_NEAR(spans[0][1].first, 60, tol);
  EXPECT_NEAR(spans[0][1].second, 100, tol);
  ASSERT_EQ(spans[1].size(), 2u);
  EXPECT_NEAR(spans[1][0].second, 130, tol);
  EXPECT_NEAR(spans[1][1].first, -30, tol);
  EXPECT_NEAR(spans[1][1].second, 0, tol);
  ASSERT_EQ(spans[2].size(), 1u);
  EXPECT_NEAR(spans[2][0].second, 100, tol);
}

TEST(ReportWeightBars, WeightsAddingUpTo100ButForRoundingKeepTheAxisAt100) {
  // Three thirds in single precision add up to a little over 100.
  const double third = static_cast<float>(100.0 / 3) + 1e-5;
  ASSERT_GT(3 * third, 100.0);
  const auto yt = ticks(report::weight_bars_svg({"A", "B", "C"}, {{third, third, third}}, "w"), 'y');
  ASSERT_GE(yt.size(), 2u);
  EXPECT_EQ(yt.back().value, 100);
  EXPECT_EQ(yt[1].value - yt[0].value, 20);
}

TEST(ReportWeightBars, WeightsShownAsZeroKeepTheAxisAtZero) {
  // -0.001 shows as -0.00: no short position, no axis below 0 for it.
  const auto near_zero = ticks(report::weight_bars_svg({"A", "B"}, {{-0.001, 100.001}, {-0.004, 100.004}}, "w"), 'y');
  ASSERT_GE(near_zero.size(), 2u);
  EXPECT_EQ(near_zero.front().value, 0);
  EXPECT_EQ(near_zero.back().value, 100);
  // -0.006 shows as -0.01: a short position, drawn below 0.
  const auto short_position = ticks(report::weight_bars_svg({"A", "B"}, {{-0.006, 100.006}}, "w"), 'y');
  ASSERT_GE(short_position.size(), 2u);
  EXPECT_LT(short_position.front().value, 0);
}

// CIE lightness L* (0 black .. 100 white) of "#rrggbb", as a grey-scale
// print keeps it.
double lightness(const std::string& hex) {
  const auto channel = [&](int at) {
    const double c = std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

TEST(ReportWeightBars, EverySeriesHasALightnessAndAHatchingOfItsOwn) {
  const std::string page = report::build_report_page(sample_run_report(fixture("sample_run.alocdump")));
  const auto patterns = elements(page, "pattern");
  ASSERT_EQ(patterns.size(), 10u);
  std::vector<double> light;
  std::vector<std::string> hatching;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    EXPECT_EQ(attribute(patterns[i], "id"), "hatch-" + std::to_string(i));
    light.push_back(lightness(attribute(elements(patterns[i], "rect").at(0), "fill")));
    const auto lines = elements(patterns[i], "path");
    hatching.push_back(lines.empty() ? "" : attribute(lines[0], "d"));
  }
  for (std::size_t i = 0; i < light.size(); ++i)
    for (std::size_t j = i + 1; j < light.size(); ++j) {
      EXPECT_GE(std::fabs(light[i] - light[j]), 8 - 0.5) << "series " << i << " and " << j << " print alike";
      EXPECT_NE(hatching[i], hatching[j]) << "series " << i << " and " << j << " share a hatching";
    }
  // The bars, the legend and the table rows fill investment i with hatching i.
  const std::string bars = element_with_id(page, "weight-bars", "svg");
  for (const auto& g : elements(bars, "g")) {
    if (attribute(g, "class") != "bar") continue;
    for (const auto& label : elements(g, "text")) {
      if (attribute(label, "class") != "segment-label") continue;
      const std::string name = text_of(label);
      const int i = name == "SMALL" ? 0 : name == "GOVT" ? 1 : name == "CORP" ? 2 : name == "CPI" ? 3 : -1;
      ASSERT_GE(i, 0) << name;
      EXPECT_EQ(attribute(label, "stroke"), attribute(elements(patterns[static_cast<std::size_t>(i)], "rect")[0], "fill"));
    }
    for (const auto& rect : elements(g, "rect")) EXPECT_EQ(attribute(rect, "fill").rfind("url(#hatch-", 0), 0u);
  }
  const std::string table = element_with_id(page, "portfolios-table", "table");
  const std::vector<std::string> names = {"SMALL", "GOVT", "CORP", "CPI"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t row = table.find("</svg> " + names[i]);
    ASSERT_NE(row, std::string::npos) << names[i];
    const std::size_t fill = table.rfind("fill=\"", row);
    EXPECT_EQ(table.substr(fill, 20), "fill=\"url(#hatch-" + std::to_string(i) + ")\"") << names[i];
  }
}

TEST(ReportHeatColour, StrongerCorrelationsAreDarkerWhateverTheirSign) {
  // What grey-scale printing keeps: the luminance falls with the size of the
  // correlation on both sides of white at zero.
  EXPECT_EQ(report::css_colour(report::correlation_colour(0)), "#ffffff");
  double previous_pos = 2, previous_neg = 2;
  for (double r = 0; r <= 1.0001; r += 0.05) {
    const double pos = report::luminance(report::correlation_colour(r));
    const double neg = report::luminance(report::correlation_colour(-r));
    EXPECT_LT(pos, previous_pos) << r;
    EXPECT_LT(neg, previous_neg) << r;
    previous_pos = pos;
    previous_neg = neg;
  }
  // Beyond 1 (rounding) keeps the end shade; no value is a neutral grey.
  EXPECT_EQ(report::css_colour(report::correlation_colour(1.2)), report::css_colour(report::correlation_colour(1)));
  const auto none = report::correlation_colour(kNaN);
  EXPECT_TRUE(none.red == none.green && none.green == none.blue);
}

// Each channel's low byte as two hexadecimal digits, as the C library's
// "%02x" writes it.
TEST(ReportHeatColour, ColoursAreTwoHexDigitsAChannel) {
  for (int v : {0, 1, 9, 10, 15, 16, 17, 128, 170, 254, 255, 256, 300, -1}) {
    for (const report::RgbColour c :
         {report::RgbColour{v, 0, 255}, report::RgbColour{15, v, 16}, report::RgbColour{255, 0, v}}) {
      char expected[8];
      std::snprintf(expected, sizeof expected, "#%02x%02x%02x", c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF);
      EXPECT_EQ(report::css_colour(c), expected) << c.red << " " << c.green << " " << c.blue;
    }
  }
}

}  // namespace
}  // namespace qv::testing

namespace qv::report {
namespace {

// Every coordinate text reads back within half a hundredth of its value, in
// the shortest form: no trailing zero, no trailing point, no "-0".
TEST(SvgNumber, WritesTheValueToTheNearestHundredthInItsShortestForm) {
  std::mt19937 random(20261222);
  std::uniform_real_distribution<double> spread(-5000.0, 5000.0);
  std::vector<double> values = {0.0, -0.0, 0.004, -0.004, 0.005, 1.0, -1.0, 12.5, 12.50001, 3.1, -3.14159,
                                99.995, 1e9, -1e9, 123456.789};
  for (int i = 0; i < 20000; ++i) values.push_back(spread(random));
  for (double v : values) {
    const std::string text = svg_number(v);
    EXPECT_LE(std::fabs(std::stod(text) - v), 0.005 + 1e-9 * std::fabs(v)) << v << " -> " << text;
    EXPECT_NE(text, "-0") << v;
    if (text.find('.') != std::string::npos) {
      EXPECT_NE(text.back(), '0') << v << " -> " << text;
      EXPECT_NE(text.back(), '.') << v << " -> " << text;
      EXPECT_LE(text.size() - text.find('.'), 3u) << v << " -> " << text;
    }
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {std::nan(""), inf, -inf, 2e9}) EXPECT_EQ(svg_number(v), "0") << v;
}

// The C library's "%.2f" in its shortest form, as an independent reference.
std::string printf_reference(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e9) value = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

TEST(SvgNumber, GivesTheCLibrarysTwoDecimalTextInItsShortestForm) {
  std::vector<double> values = {0.0,  -0.0,  0.005, -0.005, 0.015, 0.125, -0.125, 0.375, 2.675, 1.005,
                                1e9,  -1e9,  std::nextafter(1e9, 2e9), 999999999.995, -999999999.994,
                                1e-300, -1e-300, 0.00499999, -0.00500001};
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> spread(-5000.0, 5000.0);
  std::uniform_real_distribution<double> magnitude(-8.0, 9.5);
  std::uniform_int_distribution<long long> cents(-100000000, 100000000);
  std::uniform_int_distribution<int> ulps(-3, 3);
  for (int i = 0; i < 200000; ++i) {
    values.push_back(spread(random));
    values.push_back((i % 2 ? -1 : 1) * std::pow(10.0, magnitude(random)));
    // A few units in the last place either side of a tie between two
    // hundredths, and exact binary ties (an odd number of eighths).
    double tie = (static_cast<double>(cents(random)) + 0.5) / 100.0;
    for (int u = ulps(random); u != 0; u += u < 0 ? 1 : -1) tie = std::nextafter(tie, u < 0 ? -1e10 : 1e10);
    values.push_back(tie);
    values.push_back(static_cast<double>(2 * cents(random) + 1) / 8.0);
    // Whole numbers, as a drawing's frame and evenly spaced ticks have.
    values.push_back(static_cast<double>(cents(random)));
  }
  for (double v : values) ASSERT_EQ(svg_number(v), printf_reference(v)) << std::hexfloat << v;
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {std::nan(""), -std::nan(""), inf, -inf}) EXPECT_EQ(svg_number(v), "0") << v;
}

}  // namespace
}  // namespace qv::report
