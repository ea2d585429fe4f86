// The report page's parts for a client with settings: the client limits
// table, the recommended portfolio's section, and the frontier chart's
// lines and markers (the frontier within the limits, the long-only frontier
// dashed, T, the recommendation and the rate's line through T), from
// hand-built records whose figures are worked out here.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "report/frontier_chart.h"
#include "report/money_text.h"
#include "report/report_page.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/scratch_dir.h"
#include "support/settings_report.h"

namespace qv::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Two investments: ALPHA held between 10% and 30% (at 10 in sets 1 to 3, at
// 30 in set 10), BRAVO fixed at 25% in every set.
report::RunReport limited_run() {
  report::RunReport run = sample_run_report("");
  run.sets_method = SetsMethod::within_limits;
  run.limits = {{"SMALL", 10, 30, {1, 2, 3}, {10}}, {"GOVT ", 25, 25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                {"CORP ", 0, 100, {}, {}}, {"CPI  ", 0, 12.5, {}, {4}}};
  return run;
}

TEST(ReportClientLimits, EachInvestmentsLimitsAndWhereTheSetsHoldThem) {
  const std::string page = report::build_report_page(limited_run());
  const std::string section = element_with_id(page, "limits", "section");
  ASSERT_NE(section, "");
  EXPECT_NE(section.find("<h2>Client limits</h2>"), std::string::npos);
  const Rows rows = table_rows(element_with_id(page, "limits-table", "table"));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Investment", "Minimum", "Maximum", "1", "2", "3", "4", "5", "6", "7",
                                               "8", "9", "10"}));
  auto row = [](std::string name, std::string lo, std::string hi, std::vector<std::string> marks) {
    std::vector<std::string> r = {std::move(name), std::move(lo), std::move(hi)};
    r.insert(r.end(), marks.begin(), marks.end());
    return r;
  };
  const std::string f = "fixed";
  EXPECT_EQ(rows[1], row("SMALL", "10.00%", "30.00%", {"min", "min", "min", "", "", "", "", "", "", "max"}));
  EXPECT_EQ(rows[2], row("GOVT", "25.00%", "25.00%", {f, f, f, f, f, f, f, f, f, f}));
  EXPECT_EQ(rows[3], row("CORP", "0.00%", "100.00%", {"", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(rows[4], row("CPI", "0.00%", "12.50%", {"", "", "", "max", "", "", "", "", "", ""}));
  // The legend says what each mark means.
  for (const char* word : {"<strong>min</strong>", "<strong>max</strong>", "<strong>fixed</strong>"})
    EXPECT_NE(section.find(word), std::string::npos) << word;
  // After the optimum portfolios, before the mix.
  EXPECT_LT(page.find("id=\"portfolios\""), page.find("id=\"limits\""));
  EXPECT_LT(page.find("id=\"limits\""), page.find("id=\"money-market\""));
}

// The groups below the investments: each with its members by the page's
// names, its limits, and its marks where the sets hold the group's sum at
// them; a legend says what the rows are. Without groups, neither.
TEST(ReportClientLimits, EachGroupsLimitsBelowTheInvestmentsAndWhereTheSetsHoldThem) {
  report::RunReport run = limited_run();
  run.group_limits = {{"BONDS", {1, 2}, 40, 60, {1, 2}, {9, 10}}, {"R&D <X>", {3}, 0, 12.5, {}, {4}}};
  const std::string page = report::build_report_page(run);
  const Rows rows = table_rows(element_with_id(page, "limits-table", "table"));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[5], (std::vector<std::string>{"BONDS: GOVT, CORP", "40.00%", "60.00%", "min", "min", "", "", "", "",
                                               "", "", "max", "max"}));
  // The name escaped (the cells' text as the page holds it).
  EXPECT_EQ(rows[6], (std::vector<std::string>{"R&amp;D &lt;X&gt;: CPI", "0.00%", "12.50%", "", "", "", "max", "", "",
                                               "", "", "", ""}));
  const std::string section = element_with_id(page, "limits", "section");
  EXPECT_NE(section.find("each group of investments the client limits together"), std::string::npos);
  const std::string without = element_with_id(report::build_report_page(limited_run()), "limits", "section");
  EXPECT_EQ(without.find("group"), std::string::npos);
}

TEST(ReportClientLimits, ARunWithoutSettingsHasNoLimitsTable) {
  const std::string page = report::build_report_page(sample_run_report(""));
  EXPECT_EQ(element_with_id(page, "limits", "section"), "");
}

TEST(ReportMoneyText, CentsAsAPersonWritesThem) {
  const struct {
    long long cents;
    const char* text;
  } cases[] = {{0, "0.00"},
               {5, "0.05"},
               {-5, "-0.05"},
               {100, "1.00"},
               {99999, "999.99"},
               {100000, "1,000.00"},
               {-278721, "-2,787.21"},
               {999999999999, "9,999,999,999.99"},
               {LLONG_MIN, "-92,233,720,368,547,758.08"}};
  for (const auto& c : cases) EXPECT_EQ(report::money_text(c.cents), c.text) << c.cents;
}

TEST(ReportMoneyText, PricesWithTheDecimalsTheyHave) {
  const struct {
    long long ticks;
    const char* text;
  } cases[] = {{250000, "25.00"},   {123400, "12.34"},        {123450, "12.345"},  {11001, "1.1001"},
               {3, "0.0003"},       {12345000, "1,234.50"},  {1, "0.0001"},       {99999999990, "9,999,999.999"}};
  for (const auto& c : cases) EXPECT_EQ(report::price_text(c.ticks), c.text) << c.ticks;
}

// A recommendation of 60% in T (SMALL 30, GOVT 70 of it) and 40% in the
// money market: 10,000.00 to invest, 2,000.00 held in GOVT, 8,000.00 in the
// money market, SMALL priced (whole units), GOVT not.
report::Recommendation hand_recommendation() {
  report::Recommendation r;
  r.rate_pct = 4.5;
  r.rate_is_mm_return = true;
  r.has_tangency = true;
  r.tangency_return_pct = 9.5;
  r.tangency_risk_pct = 10;
  r.tangency_sharpe = 0.5;
  r.return_pct = 7.5;  // 0.6 x 9.5 + 0.4 x 4.5
  r.risk_pct = 6;
  r.sharpe = 0.5;
  r.note = "TARGET RISK 6.00%";
  r.limits_outside_money_market = true;
  r.invested = true;
  // SMALL: 18% of 10,000.00 is 1,800.00; at 12.34 a unit 145 units are
  // 1,789.30. GOVT: 42% is 4,200.00, less 2,000.00 held. The money market
  // takes the rest: 10,000.00 - 1,789.30 - 4,200.00 = 4,010.70.
  r.rows = {{"SMALL", 30, 18, 178930, 0, 178930, 145, false, 123400},
            {"GOVT ", 70, 42, 420000, 200000, 220000, std::nullopt, false, std::nullopt},
            {"MONEY MKT", 0, 40, 401070, 800000, -398930, std::nullopt, false, std::nullopt}};
  r.total_cents = 1000000;
  r.held_total_cents = 1000000;
  r.trade_total_cents = 0;
  return r;
}

report::RunReport recommended_run(const report::Recommendation& r) {
  report::RunReport run = sample_run_report("");
  run.statistics->investments.resize(2);
  run.sets_method = SetsMethod::within_limits;
  run.recommendation = r;
  return run;
}

TEST(ReportRecommendation, TheTwoPortfoliosFiguresTheRateAndTheNote) {
  const std::string page = report::build_report_page(recommended_run(hand_recommendation()));
  const std::string section = element_with_id(page, "recommendation", "section");
  ASSERT_NE(section, "");
  EXPECT_NE(section.find("<h2>Recommended portfolio</h2>"), std::string::npos);
  const Rows figures = table_rows(element_with_id(section, "recommendation-figures", "table"));
  EXPECT_EQ(figures, (Rows{{"", "Tangency (T)", "Recommended"},
                           {"Return", "9.50%", "7.50%"},
                           {"Risk", "10.00%", "6.00%"},
                           {"Sharpe ratio", "0.50", "0.50"}}));
  EXPECT_NE(text_of(element_with_id(section, "recommendation-rate", "p"))
                .find("Money-market rate 4.50%, the money-market return entered for the plan."),
            std::string::npos);
  EXPECT_EQ(text_of(element_with_id(section, "recommendation-note", "p")), "TARGET RISK 6.00%");
  EXPECT_NE(section.find("apply to the part outside the money market"), std::string::npos);
  // Above the optimum portfolios, below the frontier.
  EXPECT_LT(page.find("id=\"frontier\""), page.find("id=\"recommendation\""));
  EXPECT_LT(page.find("id=\"recommendation\""), page.find("id=\"portfolios\""));
}

TEST(ReportRecommendation, WeightsAmountsTradesAndUnitsAddUpInTheTable) {
  const std::string page = report::build_report_page(recommended_run(hand_recommendation()));
  const Rows rows = table_rows(element_with_id(page, "recommendation-table", "table"));
  EXPECT_EQ(rows, (Rows{{"Investment", "In T %", "Weight %", "Amount", "Held", "Trade", "Units", "Price"},
                        {"SMALL", "30.00", "18.00", "1,789.30", "0.00", "1,789.30", "+145", "12.34"},
                        {"GOVT", "70.00", "42.00", "4,200.00", "2,000.00", "2,200.00", "", ""},
                        {"Money market", "", "40.00", "4,010.70", "8,000.00", "-3,989.30", "", ""},
                        {"Total", "", "", "10,000.00", "10,000.00", "0.00", "", ""}}));
  // The bar: SMALL and GOVT in their own fills, then the money market's 40%.
  const std::string bar = element_with_id(page, "recommendation-bar-title", "svg");
  const auto rects = elements(bar, "rect");
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(attribute(rects[0], "fill"), "url(#hatch-0)");
  EXPECT_EQ(attribute(rects[1], "fill"), "url(#hatch-1)");
  EXPECT_EQ(attribute(rects[2], "class"), "segment money-market");
  // 0 to 100% across 440 units from 20: 18% is 79.2 wide, 42% 184.8, 40% 176.
  EXPECT_EQ(attribute(rects[0], "width"), "79.2");
  EXPECT_EQ(attribute(rects[1], "x"), "99.2");
  EXPECT_EQ(attribute(rects[2], "x"), "284");
  EXPECT_EQ(attribute(rects[2], "width"), "176");
  // The hatchings are defined once, before the recommendation's first use.
  EXPECT_EQ(elements(page, "pattern").size(), 10u);
  EXPECT_LT(page.find("<pattern id=\"hatch-0\""), page.find("url(#hatch-0)"));
}

// A whole holding sold that is not a whole number of units says so in its
// Units cell, as the screen does: SMALL's 20.00 held at 12.34 (1.62 units),
// none of it wanted.
TEST(ReportRecommendation, AWholeHoldingSoldSaysSellAll) {
  report::Recommendation r = hand_recommendation();
  r.rows[0] = {"SMALL", 30, 0, 0, 2000, -2000, std::nullopt, true, 123400};
  r.rows[2].amount_cents = 580000;
  r.rows[2].trade_cents = -220000;
  r.held_total_cents = 1002000;
  const Rows rows = table_rows(element_with_id(report::build_report_page(recommended_run(r)), "recommendation-table",
                                               "table"));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"SMALL", "30.00", "0.00", "0.00", "20.00", "-20.00", "Sell all", "12.34"}));
}

// Under a model, the recommendation's return is its weights over the
// model's expected returns (SMALL 8.53%, GOVT 6.57% in the first), and its
// 40% money market at the model's money-market return, or at its
// Treasury-bill return where that field holds no number; the model's own
// money-market share (40) plays no part.
TEST(ReportRecommendation, EachModelGivesTheRecommendationsReturnBesideThePortfolios) {
  report::RunReport run = recommended_run(hand_recommendation());
  run.models.resize(1);
  for (const auto& [mm_share, mm_return, tbill] : {std::tuple{"40   ", "5    ", "3    "}, {"     ", "     ", "5    "},
                                                   {"0    ", "n/a  ", "5    "}})
    run.models.push_back({mm_share, mm_return, "12   ", tbill, run.models[0].expected_returns,
                          run.models[0].portfolio_returns});
  const std::string page = report::build_report_page(run);
  // 0.18 x 8.53 + 0.42 x 6.57 = 4.2948, and 0.4 x 4.5, 5, 5 and 5.
  const char* expected[] = {"6.09%", "6.29%", "6.29%", "6.29%"};
  for (std::size_t m = 0; m < 4; ++m) {
    const Rows returns = table_rows(element_with_id(page, "model-" + std::to_string(m + 1) + "-portfolios", "table"));
    ASSERT_EQ(returns.size(), 3u) << m;
    EXPECT_EQ(returns[2], (std::vector<std::string>{"Recommended", expected[m], ""})) << m;
  }
  // A share left blank is no money market: "none"; a blank return is blank.
  const std::string entries = text_of(element_with_id(page, "model-3", "dl"));
  EXPECT_NE(entries.find("Money-market share %none"), std::string::npos) << entries;
  EXPECT_NE(entries.find("Money-market return %blank"), std::string::npos) << entries;
  // A run without a recommendation has no such row.
  run.recommendation.reset();
  EXPECT_EQ(table_rows(element_with_id(report::build_report_page(run), "model-1-portfolios", "table")).size(), 2u);
}

TEST(ReportRecommendation, AllInTheMoneyMarketWithNothingToInvest) {
  report::Recommendation r = hand_recommendation();
  r.has_tangency = false;
  r.rate_is_mm_return = false;
  r.return_pct = 4.5;
  r.risk_pct = 0;
  r.sharpe = std::nan("");
  r.note = "NO PORTFOLIO RETURNS MORE THAN THE RATE - ALL IN THE MONEY MARKET";
  r.limits_outside_money_market = false;
  r.invested = false;
  r.rows = {{"SMALL", 0, 0, {}, {}, {}, {}, {}, {}},
            {"GOVT ", 0, 0, {}, {}, {}, {}, {}, {}},
            {"MONEY MKT", 0, 100, {}, {}, {}, {}, {}, {}}};
  r.total_cents = r.held_total_cents = r.trade_total_cents = 0;
  const std::string page = report::build_report_page(recommended_run(r));
  const Rows figures = table_rows(element_with_id(page, "recommendation-figures", "table"));
  EXPECT_EQ(figures, (Rows{{"", "Tangency (T)", "Recommended"},
                           {"Return", "&#8212;", "4.50%"},
                           {"Risk", "&#8212;", "0.00%"},
                           {"Sharpe ratio", "&#8212;", "N/A"}}));
  const Rows rows = table_rows(element_with_id(page, "recommendation-table", "table"));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3], (std::vector<std::string>{"Money market", "", "100.00", "", "", "", "", ""}));
  EXPECT_EQ(rows[4], (std::vector<std::string>{"Total", "", "", "", "", "", "", ""}));
  const std::string section = element_with_id(page, "recommendation", "section");
  EXPECT_NE(section.find("Nothing to invest"), std::string::npos);
  EXPECT_NE(text_of(element_with_id(section, "recommendation-rate", "p"))
                .find("the mean return of the Treasury bills over the periods"),
            std::string::npos);
  EXPECT_EQ(section.find("outside the money market"), std::string::npos);
  // The chart: the recommendation at zero risk and the rate; no T, no line.
  const auto charts = chart_drawings(element_with_id(page, "frontier", "section"));
  ASSERT_FALSE(charts.empty());
  const auto xt = ticks(charts[0], 'x'), yt = ticks(charts[0], 'y');
  int recommended = 0;
  for (const auto& m : markers(charts[0])) {
    EXPECT_NE(m.kind, "tangency");
    if (m.kind != "recommended") continue;
    ++recommended;
    EXPECT_NEAR(figure_at(xt, m.x), 0, 0.01);
    EXPECT_NEAR(figure_at(yt, m.y), 4.5, 0.01);
  }
  EXPECT_EQ(recommended, 1);
  EXPECT_EQ(charts[0].find("rate-line"), std::string::npos);
}

// The sample planned within limits (support/settings_report.h).
class ReportSettingsChart : public ::testing::Test {
 protected:
  void SetUp() override {
    run = settings_run_report(fixture("sample_run.alocdump"));
    page = report::build_report_page(run);
    charts = chart_drawings(element_with_id(page, "frontier", "section"));
    ASSERT_EQ(charts.size(), 3u);
  }
  report::RunReport run;
  std::string page;
  std::vector<std::string> charts;
};

// The (x, y) points of every polyline of `css_class` in a drawing.
std::vector<std::vector<std::pair<double, double>>> polylines(const std::string& svg, const std::string& css_class) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  for (const auto& p : elements(svg, "polyline")) {
    if (attribute(p, "class") != css_class) continue;
    std::vector<std::pair<double, double>> points;
    const std::string text = attribute(p, "points");
    const char* at = text.c_str();
    char* end = nullptr;
    for (;;) {
      const double x = std::strtod(at, &end);
      if (end == at) break;
      const double y = std::strtod(end + 1, &end);
      points.emplace_back(x, y);
      at = end;
    }
    lines.push_back(points);
  }
  return lines;
}

TEST_F(ReportSettingsChart, TheFrontierWithinTheLimitsIsTheLineAndTheLongOnlyOneIsDashed) {
  // The whole view: the exact frontier within the limits in place of the
  // straight lines between the sets, and the long-only frontier.
  EXPECT_TRUE(polylines(charts[0], "frontier").empty());
  const auto exact = polylines(charts[0], "frontier exact");
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_EQ(exact[0].size(), run.limits_frontier.size());
  const auto dashed = polylines(charts[0], "long-only-frontier");
  ASSERT_EQ(dashed.size(), 1u);
  EXPECT_EQ(dashed[0].size(), run.long_only_frontier.size());
  // Its ends read back as the long-only line's: the least-risk portfolio
  // and SMALL, the highest mean.
  const auto xt = ticks(charts[0], 'x'), yt = ticks(charts[0], 'y');
  EXPECT_NEAR(figure_at(xt, dashed[0].back().first), run.long_only_frontier.back().risk_pct, 0.01);
  EXPECT_NEAR(figure_at(yt, dashed[0].back().second), 13.14, 0.01);
  // The closer views cut both lines at their frame.
  for (std::size_t view : {1u, 2u})
    for (const char* line : {"frontier exact", "long-only-frontier"})
      for (const auto& points : polylines(charts[view], line))
        for (const auto& [x, y] : points) {
          EXPECT_GE(x, 60 - 0.01) << view << line;
          EXPECT_LE(x, 470 + 0.01) << view << line;
          EXPECT_GE(y, 10 - 0.01) << view << line;
          EXPECT_LE(y, 284 + 0.01) << view << line;
        }
  EXPECT_FALSE(polylines(charts[1], "long-only-frontier").empty()) << "the dashed line passes the enlarged sets";
  // The legend names both lines.
  const std::string section = element_with_id(page, "frontier", "section");
  EXPECT_NE(section.find("on the frontier within the client&#8217;s limits"), std::string::npos);
  EXPECT_NE(section.find("Long-only frontier of the same figures"), std::string::npos);
}

TEST_F(ReportSettingsChart, TAndTheRecommendationStandWhereTheirFiguresSayOnTheRatesLine) {
  const report::Recommendation& r = *run.recommendation;
  for (std::size_t view = 0; view < charts.size(); ++view) {
    const auto xt = ticks(charts[view], 'x'), yt = ticks(charts[view], 'y');
    const double x_range = xt.back().value - xt.front().value, y_range = yt.back().value - yt.front().value;
    int seen = 0;
    for (const auto& m : markers(charts[view])) {
      if (m.kind != "tangency" && m.kind != "recommended") continue;
      ++seen;
      const bool t = m.kind == "tangency";
      EXPECT_NEAR(figure_at(xt, m.x), t ? r.tangency_risk_pct : r.risk_pct, x_range / 1000) << view << m.kind;
      EXPECT_NEAR(figure_at(yt, m.y), t ? r.tangency_return_pct : r.return_pct, y_range / 1000) << view << m.kind;
    }
    EXPECT_EQ(seen, 2) << "view " << view;
  }
  // The rate's line: from the rate at zero risk, through T (a target risk
  // below T's puts the recommendation on it too).
  const auto line = polylines(charts[0], "rate-line");
  ASSERT_EQ(line.size(), 1u);
  ASSERT_EQ(line[0].size(), 2u);
  const auto xt = ticks(charts[0], 'x'), yt = ticks(charts[0], 'y');
  const auto [x0, y0] = line[0][0];
  const auto [x1, y1] = line[0][1];
  EXPECT_NEAR(figure_at(xt, x0), 0, 0.01);
  EXPECT_NEAR(figure_at(yt, y0), r.rate_pct, 0.01);
  const double slope = (figure_at(yt, y1) - figure_at(yt, y0)) / (figure_at(xt, x1) - figure_at(xt, x0));
  EXPECT_NEAR(r.rate_pct + slope * r.tangency_risk_pct, r.tangency_return_pct, 0.01);
  EXPECT_NEAR(r.rate_pct + slope * r.risk_pct, r.return_pct, 0.01);
}

TEST(ReportRecommendationChart, ARecommendationThatIsTItselfIsOneMarkerLabelledWithBoth) {
  report::RunReport run = settings_run_report(fixture("sample_run.alocdump"));
  report::Recommendation& r = *run.recommendation;
  r.return_pct = r.tangency_return_pct;
  r.risk_pct = r.tangency_risk_pct;
  const std::string page = report::build_report_page(run);
  const auto charts = chart_drawings(element_with_id(page, "frontier", "section"));
  ASSERT_FALSE(charts.empty());
  int tangency = 0, recommended = 0;
  for (const auto& m : markers(charts[0])) {
    tangency += m.kind == "tangency";
    recommended += m.kind == "recommended";
  }
  EXPECT_EQ(tangency, 0);
  EXPECT_EQ(recommended, 1);
  EXPECT_NE(charts[0].find(">Recommended = T</text>"), std::string::npos);
}

TEST(ReportLongOnlyChart, ALongOnlyRunDrawsNoSecondLineAlongItsOwn) {
  report::RunReport run = settings_run_report(fixture("sample_run.alocdump"));
  run.recommendation.reset();
  run.limits.clear();
  run.limits_frontier.clear();
  run.sets_method = SetsMethod::long_only;
  const std::string page = report::build_report_page(run);
  for (const auto& chart : chart_drawings(element_with_id(page, "frontier", "section"))) {
    EXPECT_TRUE(polylines(chart, "long-only-frontier").empty());
    EXPECT_TRUE(polylines(chart, "frontier exact").empty());
  }
  EXPECT_EQ(element_with_id(page, "closed-form-reach", "p"), "");
  // A closed-form run of the same figures draws it, and says how far it reaches.
  run.sets_method = SetsMethod::closed_form;
  const std::string closed = report::build_report_page(run);
  EXPECT_EQ(polylines(chart_drawings(element_with_id(closed, "frontier", "section"))[0], "long-only-frontier").size(),
            1u);
  EXPECT_NE(text_of(element_with_id(closed, "closed-form-reach", "p")).find("reaches 13.14%"), std::string::npos);
}

// A line that leaves the enlarged view and comes back in is drawn as two
// pieces, each ending on the frame where it crosses it; a line inside
// throughout is one piece through every point.
TEST(ReportFrontierLines, ALineIsCutWhereItLeavesTheFrameAndJoinsOnInside) {
  report::FrontierFigures f;
  for (int k = 0; k < 10; ++k) f.sets.push_back(report::FrontierPoint{2.0 + 0.1 * k, 3.0 + 0.1 * k});
  // Sets span risk 2 to 2.9: the view's risk axis ends near 3.0, past which
  // the line bulges out to 10 and back.
  f.long_only_line = {{2.0, 3.0}, {2.4, 3.4}, {10.0, 3.5}, {2.6, 3.6}, {2.8, 3.8}, {2.9, 3.9}};
  f.exact_line = {{2.0, 3.0}, {2.3, 3.3}, {2.6, 3.6}, {2.9, 3.9}};
  const std::string svg = report::frontier_chart_svg(f, report::ChartView::sets_enlarged, "c");
  const auto dashed = polylines(svg, "long-only-frontier");
  ASSERT_EQ(dashed.size(), 2u);
  EXPECT_EQ(dashed[0].size(), 3u);  // 1, 2 and the crossing on the way out
  EXPECT_EQ(dashed[1].size(), 4u);  // the crossing back in, 4, 5 and 6
  EXPECT_NEAR(dashed[0].back().first, 470, 0.01);
  EXPECT_NEAR(dashed[1].front().first, 470, 0.01);
  const auto exact = polylines(svg, "frontier exact");
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_EQ(exact[0].size(), 4u);
  // The sets' own straight lines give way to the exact one.
  EXPECT_TRUE(polylines(svg, "frontier").empty());
}

}  // namespace
}  // namespace qv::testing
