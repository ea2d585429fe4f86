// The report page's content: what it may not hold, texts shown as text, and
// every figure in its tables the text the screen shows, checked against
// figures worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "report/report_page.h"
#include "report/rule_sentences.h"
#include "report/screen_figures.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Rows = std::vector<std::vector<std::string>>;

// Two investments whose screen texts are worked out by hand below. The
// figures are what the program holds (fractions), or what the optimiser
// screens format (percent).
report::RunReport hand_worked_run() {
  report::RunReport run;
  run.client_code = "HW  ";
  run.timestamp = "2026-01-02T09:08:07+01:00";
  report::Statistics s;
  s.investments = {
      // 2.675 lies just below itself in binary: "2.67", not "2.68".
      // sqrt(0.00091667) = 0.0302766: "3.03". Alpha -1.25 percent.
      {"ALPHA", 0.02675, std::sqrt(0.00091667), 1.5, -0.0125},
      // A constant S&P series leaves no beta: "N/A".
      {"OMEGA", 0.125, 0.2, kNaN, 0.0},
  };
  s.sp = {0.1773, 0.1851};
  // Treasury bills of 5, 5, 5, 5, 5, 6, 6, 6, 6, 6 percent: mean 5.5, sample
  // variance 10 x 0.25 / 9 = 0.2778 percent squared, deviation 0.527.
  s.tbill = {0.055, std::sqrt(10 * 0.25 / 9) / 100};
  s.covariance = {{0.00091667, 0.0001}, {0.0001, 0.04}};
  s.correlation = {{1.0, -1.0}, {-1.0, 1.0}};
  run.statistics = s;

  report::Plan plan;
  plan.sp_rr_pct = 104.3805;
  for (int k = 1; k <= 10; ++k) {
    report::EfficientSet set;
    set.return_pct = 10 + k;
    set.risk_pct = 1 + 0.1 * k;
    set.rr_pct = 50 + k;
    set.beta = 0.5;
    set.weights_pct = {60, 40};
    plan.sets.push_back(set);
  }
  // 12.345 lies just above itself: "12.35%". The R/R of a zero return has
  // no value: "N/A" without a mark. -0.125 is a tie, rounded to even: "-0.12".
  plan.sets[0] = {12.345, 0.5, kNaN, -0.125, {}};
  // A weight goes to the screen as a float: 0.005 becomes 0.00499999989,
  // "0.00"; 123456.789 becomes 123456.7890625, "123456.79" cut at 8
  // characters, "123456.7".
  plan.sets[0].weights_pct = {0.005, 123456.789};
  run.plan = plan;

  report::MoneyMarket mm{50, 4, {}};
  for (int k = 1; k <= 10; ++k) mm.mixed.push_back({7.0 + k, 20, 0.25, {30, 20}});
  // Ties again, to even: 8.125 gives "8.12%" and 12.25 "12.2%".
  mm.mixed[0] = {8.125, 12.25, 0.25, {33.333, 16.667}};
  run.money_market = mm;

  report::ModelPortfolio model{"40   ", "4.5  ", "12   ", "     ", {0.0853, -0.02}, {}};
  for (int k = 1; k <= 10; ++k) model.portfolio_returns.push_back(0.06 + 0.001 * k);
  model.portfolio_returns[9] = kNaN;
  run.models = {model};
  return run;
}

Rows table(const std::string& page, const std::string& id) {
  const std::string html = element_with_id(page, id, "table");
  EXPECT_FALSE(html.empty()) << "no table " << id;
  return table_rows(html);
}

TEST(ReportPage, StatisticsTableShowsTheScreensFigures) {
  const Rows rows = table(report::build_report_page(hand_worked_run()), "statistics-table");
  const Rows expected = {
      {"Investment", "Avg. return (%)", "Std. dev. (%)", "Beta", "Alpha (%)"},
      {"ALPHA", "2.67", "3.03", "1.50", "-1.25"},
      {"OMEGA", "12.50", "20.00", "N/A", "0.00"},
      {"S&amp;P", "17.73", "18.51", "1.00", ""},
      {"TBL", "5.50", "0.53", "0.00", ""},
  };
  EXPECT_EQ(rows, expected);
}

TEST(ReportPage, MatricesShowTheLowerTriangleAsTheScreensDo) {
  const std::string page = report::build_report_page(hand_worked_run());
  // Covariances x 100 with three decimals: 0.00091667 is "0.092".
  EXPECT_EQ(table(page, "covariance-table"),
            (Rows{{"", "ALPHA", "OMEGA"}, {"ALPHA", "0.092", ""}, {"OMEGA", "0.010", "4.000"}}));
  EXPECT_EQ(table(page, "correlation-table"),
            (Rows{{"", "ALPHA", "OMEGA"}, {"ALPHA", "1.00", ""}, {"OMEGA", "-1.00", "1.00"}}));
}

TEST(ReportPage, CorrelationsAreShadedStrongerWithTheirSize) {
  const std::string html = element_with_id(report::build_report_page(hand_worked_run()), "correlation-table", "table");
  std::vector<std::string> cells;
  for (const auto& td : elements(html, "td"))
    if (attribute(td, "class").rfind("heat-cell", 0) == 0) cells.push_back(td);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(attribute(cells[0], "style"), "background-color:#b2182b");  // +1, the strongest red
  EXPECT_EQ(attribute(cells[1], "style"), "background-color:#2166ac");  // -1, the strongest blue
  EXPECT_EQ(attribute(cells[1], "class"), "heat-cell light-text") << "white figures on a dark shade";
}

TEST(ReportPage, OptimumPortfoliosTableShowsTheScreensFigures) {
  const std::string page = report::build_report_page(hand_worked_run());
  const Rows rows = table(page, "portfolios-table");
  ASSERT_EQ(rows.size(), 7u);
  ASSERT_EQ(rows[0].size(), 11u);
  EXPECT_EQ(rows[0][1], "1");
  EXPECT_EQ(rows[0][10], "10");
  const std::vector<std::string> first = {rows[1][1], rows[2][1], rows[3][1], rows[4][1], rows[5][1], rows[6][1]};
  EXPECT_EQ(first, (std::vector<std::string>{"12.35%", "0.50%", "N/A", "-0.12", "0.00", "123456.7"}));
  EXPECT_EQ(rows[1][10], "20.00%");
  EXPECT_EQ(rows[2][10], "2.00%");
  EXPECT_EQ(rows[3][10], "60.0%");
  EXPECT_EQ(rows[4][10], "0.50");
  EXPECT_EQ(rows[5][0], "ALPHA");
  EXPECT_EQ(rows[6][10], "40.00");
  // The S&P's figures beside them, as at the top of the screen.
  EXPECT_NE(page.find("R/R% 104.4%, beta 1.00"), std::string::npos);
}

TEST(ReportPage, MoneyMarketMixShowsTheScreensFigures) {
  const Rows rows = table(report::build_report_page(hand_worked_run()), "mix-table");
  ASSERT_EQ(rows.size(), 8u);
  std::vector<std::string> headings, first;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    headings.push_back(rows[r][0]);
    first.push_back(rows[r][1]);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Return", "Risk", "R/R %", "Beta", "ALPHA", "OMEGA", "Money market"}));
  // The mix's risk is half the portfolio's at a share of 50: 0.5 of 0.5%,
  // and of portfolio 10's 2.0%, 1.00%. The money market's weight is the share.
  EXPECT_EQ(first, (std::vector<std::string>{"8.12%", "0.25%", "12.2%", "0.25", "33.33", "16.67", "50.00"}));
  EXPECT_EQ(rows[1][10], "17.00%");
  EXPECT_EQ(rows[2][10], "1.00%");
  EXPECT_EQ(rows[7][10], "50.00");
}

TEST(ReportPage, ModelShowsItsEntriesAndReturns) {
  const std::string page = report::build_report_page(hand_worked_run());
  EXPECT_EQ(table(page, "model-1-investments"),
            (Rows{{"Investment", "ALPHA", "OMEGA"}, {"Expected return", "8.53%", "-2.00%"}}));
  const Rows returns = table(page, "model-1-portfolios");
  ASSERT_EQ(returns.size(), 2u);
  EXPECT_EQ(returns[1][1], "6.10%");
  EXPECT_EQ(returns[1][10], "N/A");
  const std::string entries = text_of(element_with_id(page, "model-1", "dl"));
  EXPECT_NE(entries.find("S&amp;P %12"), std::string::npos) << entries;
  EXPECT_NE(entries.find("TBL %blank"), std::string::npos) << entries;
}

TEST(ReportPage, HoldsNoScriptNoReferenceOutsideAndDeclaresUtf8) {
  report::RunReport hand_stat = hand_worked_run();
  hand_stat.statistics_only = true;
  hand_stat.screens = {{"SCREEN LINE <script>"}};
  for (const report::RunReport& run :
       {hand_worked_run(), hand_stat, sample_run_report(fixture("sample_run.alocdump"))}) {
    const std::string page = report::build_report_page(run);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    for (const char* reference : {"http:", "https:", "//", "src=", "<link", "@import"})
      EXPECT_EQ(page.find(reference), std::string::npos) << reference;
    // The hatchings are filled in by reference, only ever to the page itself.
    for (std::size_t at = page.find("url("); at != std::string::npos; at = page.find("url(", at + 1))
      EXPECT_EQ(page.compare(at, 5, "url(#"), 0) << page.substr(at, 40);
    EXPECT_EQ(page.find("nan"), std::string::npos);
    EXPECT_EQ(page.find("inf"), std::string::npos);
  }
}

// The hand-worked run's page with texts from the run put in: the client
// code, the first name, the model's S&P entry and one captured screen line.
std::string page_holding(const char* code, const char* name, const char* model_entry, const char* screen_line) {
  report::RunReport run = hand_worked_run();
  run.client_code = code;
  run.statistics->investments[0].name = name;
  run.models[0].sp_return = model_entry;
  run.screens = {{screen_line}};
  return report::build_report_page(run);
}

TEST(ReportPage, NamesAndCodeShowAsTextWhateverTheyHold) {
  const std::string page = page_holding("<&\" ", "A<B&\"", "<b>  ", "NAME <i>&amp;\"x\"");
  for (const char* raw : {"A<B", "<&\"", "<b>", "<i>", "&amp;amp;\"x"}) EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  EXPECT_NE(page.find("A&lt;B&amp;&quot;"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"client-code\" id=\"client-code\">&lt;&amp;&quot;</span>"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos);
  EXPECT_NE(page.find("NAME &lt;i&gt;&amp;amp;&quot;x&quot;"), std::string::npos);
  // A name appears as the same text in the tables and in the drawings.
  EXPECT_EQ(table(page, "statistics-table")[1][0], "A&lt;B&amp;&quot;");
  EXPECT_NE(element_with_id(page, "frontier", "section").find(">A&lt;B&amp;&quot;</text>"), std::string::npos);
}

// An apostrophe would end a single-quoted attribute: it is written as a
// reference wherever a text from the run lands.
TEST(ReportPage, ApostrophesInTextsBecomeReferences) {
  const std::string page = page_holding("O'K ", "D'ART", "1'2  ", "ROW 'QUOTED'");
  for (const char* raw : {"O'K", "D'ART", "1'2", "'QUOTED'"}) EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  EXPECT_EQ(table(page, "statistics-table")[1][0], "D&#39;ART");
  EXPECT_NE(page.find("<span class=\"client-code\" id=\"client-code\">O&#39;K</span>"), std::string::npos);
  EXPECT_NE(page.find("1&#39;2"), std::string::npos);
  EXPECT_NE(page.find("<pre>\nROW &#39;QUOTED&#39;</pre>"), std::string::npos);
}

TEST(ReportPage, CodePage437TextsBecomeTheirGlyphs) {
  report::RunReport run = hand_worked_run();
  // A box corner, a shaded block, e-acute, a PC face (code 1) and code 0.
  run.statistics->investments[1].name = std::string("\xC9\xB1\x82\x01", 4) + std::string(1, '\0');
  run.screens = {{std::string("\xC9\xCD\xBB", 3), std::string("\xBA\x01\xBA", 3)}};
  const std::string page = report::build_report_page(run);
  EXPECT_EQ(table(page, "statistics-table")[2][0], "\u2554\u2592\u00E9\u263A");
  EXPECT_NE(page.find("<pre>\n\u2554\u2550\u2557\n\u2551\u263A\u2551</pre>"), std::string::npos);
  // No control character reaches the page, which could not hold it.
  for (char c : page) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
}

TEST(ReportPage, HeaderNamesTheRun) {
  report::RunReport run = hand_worked_run();
  run.sets_method = SetsMethod::long_only;
  const std::string page = report::build_report_page(run);
  const std::string header = element_with_id(page, "client-code", "header");
  ASSERT_FALSE(header.empty());
  const std::string text = text_of(header);
  // The time as a person writes it; the machine's form stays in the element.
  for (const char* part : {"QUORVANT", "HW", "2 January 2026, 09:08", "DATAZ, 10 periods", "Full run",
                           "Long-only portfolios, as asked for: every weight between 0% and 100%"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  EXPECT_NE(header.find("<time datetime=\"2026-01-02T09:08:07+01:00\">"), std::string::npos);
  EXPECT_EQ(text.find("2026-01-02T"), std::string::npos);

  run.sets_method = SetsMethod::closed_form_from_minimum_variance;
  EXPECT_EQ(text_of(element_with_id(report::build_report_page(run), "sets-rule", "dd")),
            "Portfolios from the closed-form method, starting at the least-risk portfolio");
  // No portfolios, no rule.
  run.plan.reset();
  EXPECT_EQ(text_of(element_with_id(report::build_report_page(run), "sets-rule", "dd")),
            "None: the run ended before its optimum portfolios");
}

// Each rule has a sentence of its own.
TEST(ReportPage, EveryRuleOfThePortfoliosHasASentenceOfItsOwn) {
  std::set<std::string> sentences;
  for (SetsMethod m : {SetsMethod::closed_form, SetsMethod::closed_form_from_minimum_variance, SetsMethod::long_only,
                       SetsMethod::long_only_no_range, SetsMethod::long_only_no_efficient_set,
                       SetsMethod::long_only_unsolvable}) {
    const std::string sentence = report::rule_sentence(m);
    EXPECT_NE(sentence, "Optimum portfolios") << static_cast<int>(m) << " has no row";
    EXPECT_TRUE(sentences.insert(sentence).second) << sentence;
  }
}

// Settings whose limits are all 0 and 100 bind nothing: the sentence of
// their plan says nothing of limits, while limits that bind are named.
TEST(ReportPage, ThePortfoliosOfAPlanWithoutLimitsAreNotCalledTheLimits) {
  report::RunReport run = hand_worked_run();
  for (SetsMethod m : {SetsMethod::within_limits, SetsMethod::limits_one_mix}) {
    run.sets_method = m;
    run.limits = {{"ALPHA", 0.0, 100.0, {}, {}}, {"BRAVO", 0.0, 100.0, {}, {}}};
    const std::string free = text_of(element_with_id(report::build_report_page(run), "sets-rule", "dd"));
    EXPECT_EQ(free.find("limit"), std::string::npos) << free;
    run.limits[1].max_pct = 99.99;
    const std::string bound = text_of(element_with_id(report::build_report_page(run), "sets-rule", "dd"));
    EXPECT_NE(bound.find("client's limits"), std::string::npos) << bound;
  }
}

// A figure that rounds to zero has no sign on the page; any other keeps it.
TEST(ReportPage, AFigureThatRoundsToZeroIsShownWithoutASign) {
  struct Case {
    const char* format;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"%5.2f", -0.004, "0.00"},  {"%5.2f", -0.0, "0.00"},     {"%5.1f", -0.04, "0.0"},
      {"%6.3f", -0.0004, "0.000"}, {"%8.2f", -1e-9, "0.00"},   {"%5.2f", -0.006, "-0.01"},
      {"%5.2f", -10.0, "-10.00"},  {"%5.2f", -0.05, "-0.05"},  {"%5.2f", 0.004, "0.00"},
      {"%5.2f", kNaN, "N/A"},
  };
  for (const Case& c : cases) EXPECT_EQ(report::screen_figure(c.format, c.value), c.shown) << c.value;
  EXPECT_EQ(report::marked_screen_figure("%5.2f", -0.001, '%'), "0.00%");
  EXPECT_EQ(report::weight_figure(-0.001), "0.00");
  EXPECT_EQ(report::weight_figure(-0.006), "-0.01");

  // On the page: a weight and a beta the screen shows as -0.00.
  report::RunReport run = hand_worked_run();
  run.plan->sets[1].weights_pct = {-0.003, 100.003};
  run.plan->sets[1].beta = -0.002;
  const Rows rows = table(report::build_report_page(run), "portfolios-table");
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[4][2], "0.00");  // beta
  EXPECT_EQ(rows[5][2], "0.00");  // the first weight
}

// The page ends with a note on what its figures are.
TEST(ReportPage, AboutTheFiguresSaysWhatTheyAreAndAreNot) {
  report::RunReport run = hand_worked_run();
  run.data_description = "ANNUAL RETURNS 1948 TO 1957";
  const std::string about = text_of(element_with_id(report::build_report_page(run), "about", "section"));
  for (const char* part : {"About these figures", "ten periods of past returns", "ANNUAL RETURNS 1948 TO 1957",
                           "standard deviation", "R/R% is the risk as a percentage of the return",
                           "Past returns do not promise future ones"})
    EXPECT_NE(about.find(part), std::string::npos) << part << " in " << about;
}

bool has_section(const std::string& page, const char* id) {
  return page.find("<section id=\"" + std::string(id) + "\"") != std::string::npos;
}

TEST(ReportPage, StatisticsRunHoldsTheStatisticsAndTheScreensOnly) {
  report::RunReport run = hand_worked_run();
  run.client_code = "STAT";
  run.statistics_only = true;
  run.screens = {{"one"}, {"two"}, {"three"}};
  const std::string page = report::build_report_page(run);
  for (const char* id : {"statistics", "matrices", "screens"}) EXPECT_TRUE(has_section(page, id)) << id;
  for (const char* id : {"frontier", "portfolios", "money-market", "models"}) EXPECT_FALSE(has_section(page, id)) << id;
  EXPECT_NE(text_of(page).find("Statistics only (STAT)"), std::string::npos);
  EXPECT_EQ(elements(element_with_id(page, "screens", "section"), "pre").size(), 3u);
}

TEST(ReportPage, RunEndedEarlyShowsWhatItGotTo) {
  report::RunReport run;
  run.client_code = "AB  ";
  run.screens = {};
  std::string page = report::build_report_page(run);
  EXPECT_NE(page.find("The run ended before the statistics"), std::string::npos);
  EXPECT_NE(page.find("The run captured no screen."), std::string::npos);
  EXPECT_FALSE(has_section(page, "frontier"));

  run = hand_worked_run();
  run.plan.reset();
  run.money_market.reset();
  run.models.clear();
  page = report::build_report_page(run);
  EXPECT_TRUE(has_section(page, "matrices"));
  EXPECT_NE(page.find("The run ended before the optimum portfolios were formed."), std::string::npos);
  EXPECT_FALSE(has_section(page, "frontier"));

  // No mix for a share that is not positive; the models still show.
  run = hand_worked_run();
  run.money_market->share_pct = 0;
  page = report::build_report_page(run);
  EXPECT_FALSE(has_section(page, "money-market"));
  EXPECT_TRUE(has_section(page, "models"));
  EXPECT_EQ(page.find("class=\"marker mixed\""), std::string::npos);
}

TEST(ReportPage, EveryCapturedScreenIsInTheAppendix) {
  report::RunReport run = hand_worked_run();
  run.screens.clear();
  for (int s = 0; s < 7; ++s) {
    report::CapturedScreen screen(24, std::string(80, ' '));
    screen[0].replace(0, 8, "SCREEN " + std::to_string(s + 1));
    run.screens.push_back(screen);
  }
  const auto pres = elements(element_with_id(report::build_report_page(run), "screens", "section"), "pre");
  ASSERT_EQ(pres.size(), 7u);
  for (std::size_t s = 0; s < pres.size(); ++s) {
    // "<pre>\n" then 24 lines of 80 characters.
    const std::string body = pres[s].substr(6, pres[s].size() - 6 - 6);
    EXPECT_EQ(body.size(), 24u * 80u + 23u);
    EXPECT_EQ(body.substr(0, 8), "SCREEN " + std::to_string(s + 1));
  }
}

}  // namespace
}  // namespace qv::testing
