// The report page of real runs of the program on the sample data: written
// beside alocdump at every orderly end, read back by a real headless browser,
// and holding exactly the figures and screens the run showed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "support/page_text.h"
#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// A new client, three investments, no money market, one model, the end.
constexpr const char* kFullRun = "AB\r3\rSMALLGOVT CORP n    \r\r\r\r\r\r12\r5\rn ";

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome browse(const ScratchDir& dir, const std::string& args) {
  const std::string command = "'" + (source_dir() / "tools" / "browse-page").string() + "' " + args;
  const int raw = std::system((command + " > browse.out 2>&1").c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read("browse.out")};
}

// Line y (1..24) of captured screen `s` (0 first) of an alocdump.
std::string captured_line(const std::string& alocdump, int s, int y) {
  return alocdump.substr(static_cast<std::size_t>(s) * 1968 + static_cast<std::size_t>(y - 1) * 82, 80);
}

class ReportRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ"); }
  ScratchDir dir;
};

TEST_F(ReportRun, AFullRunsPageRendersItsCodeAndTheReturnsTheScreenShowed) {
  const PipedRun run = run_piped(dir, kFullRun, "true");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(dir.exists("AB.html"));
  const std::string alocdump = dir.read("alocdump");
  // The optimum portfolios are the fourth screen captured: the returns row.
  const std::string returns_row = captured_line(alocdump, 3, 3);
  ASSERT_EQ(returns_row.substr(0, 6), "RETURN");
  std::vector<std::string> shown = {"Return"};
  for (int k = 1; k <= 10; ++k) {
    std::string figure = returns_row.substr(static_cast<std::size_t>(7 * k - 1), 6);
    figure.erase(0, figure.find_first_not_of(' '));
    shown.push_back(figure);
  }

  const Outcome dom = browse(dir, "dom AB.html");
  if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
  ASSERT_EQ(dom.status, 0) << dom.output;
  EXPECT_NE(dom.output.find("<span class=\"client-code\" id=\"client-code\">AB</span>"), std::string::npos);
  const auto rows = table_rows(element_with_id(dom.output, "portfolios-table", "table"));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], shown);

  const Outcome shot = browse(dir, "screenshot AB.html AB.png 1000 1200");
  ASSERT_EQ(shot.status, 0) << shot.output;
  const int raw = std::system(("/usr/bin/python3 '" + (source_dir() / "tests" / "report_page_check.py").string() +
                               "' png AB.png > colours.out 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << dir.read("colours.out");
  EXPECT_GT(std::atoi(dir.read("colours.out").c_str()), 10) << "a blank page has one or two colours";
}

// ALT-X at the efficient sets report: the page holds the three statistics
// screens captured so far, and no plan.
TEST_F(ReportRun, AltXPartWayLeavesThePageOfTheCapturesMadeSoFar) {
  const PipedRun run = run_piped(dir, "CD\r2\rSMALLGOVT n   \x1bxy", "true");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = dir.read("CD.html");
  const std::string alocdump = dir.read("alocdump");
  ASSERT_EQ(alocdump.size(), 3u * 1968u);
  EXPECT_NE(element_with_id(page, "screen-3", "figure"), "");
  EXPECT_EQ(element_with_id(page, "screen-4", "figure"), "");
  EXPECT_EQ(element_with_id(page, "portfolios-table", "table"), "");
  EXPECT_NE(page.find("CORRELATION MATRIX"), std::string::npos);
}

// The (x, y) drawing coordinates of the page's first frontier line.
std::vector<std::pair<double, double>> frontier_points(const std::string& page) {
  const std::string start = "<polyline class=\"frontier\" points=\"";
  std::vector<std::pair<double, double>> points;
  const std::size_t at = page.find(start);
  if (at == std::string::npos) return points;
  std::istringstream in(page.substr(at + start.size(), page.find('"', at + start.size()) - at - start.size()));
  double x = 0, y = 0;
  char comma = 0;
  while (in >> x >> comma >> y) points.emplace_back(x, y);
  return points;
}

// The page says in a sentence which rule gave the sets, and draws the ten sets shown: each to the right of (more risk) or
// level with the one before, and above it (more return).
TEST_F(ReportRun, ThePageNamesTheRuleOfTheSetsAndDrawsThemInOrder) {
  struct Case {
    const char* names;
    const char* rule;
  };
  const Case cases[] = {
      {"3\rTBL  GOVT CORP ", "Portfolios from the closed-form method, with every weight between 0% and 100%"},
      {"2\rGOVT CORP ", "Portfolios from the closed-form method, starting at the least-risk portfolio"},
      {"3\rSMALLGOVT CORP ",
       "Long-only portfolios: the closed-form method has no efficient portfolio here with every weight between 0% "
       "and 100%"},
      {"3\rS&P  GOVT SMALL",
       "Long-only portfolios: the closed-form method has no range of returns here that keeps every weight "
       "between 0% and 100%"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() / "AB.html");
    for (const char* file : {"AB  1", "AB  2", "AB  3", "AB  4"}) std::filesystem::remove(dir.path() / file);
    const PipedRun run = run_piped(dir, std::string("AB\r") + c.names + "n    \r\r\r\r\r\r12\r5\rn ", "true");
    ASSERT_EQ(run.status, 0) << c.names << run.err;
    const std::string page = dir.read("AB.html");
    EXPECT_EQ(text_of(element_with_id(page, "sets-rule", "dd")), c.rule);
    const auto points = frontier_points(page);
    ASSERT_EQ(points.size(), 10u) << c.rule;
    for (std::size_t k = 1; k < points.size(); ++k) {
      EXPECT_GE(points[k].first, points[k - 1].first - 0.01) << c.rule << ", set " << k + 1;
      EXPECT_LE(points[k].second, points[k - 1].second) << c.rule << ", set " << k + 1;
    }
  }
}

// The returns of sets 1 and 10 as the optimum portfolios screen (the fourth
// captured) shows them: line 3, "%5.2f%" at columns 7 and 70.
std::pair<std::string, std::string> shown_return_range(const std::string& alocdump) {
  const std::string row = captured_line(alocdump, 3, 3);
  auto figure = [&](int k) {
    std::string f = row.substr(static_cast<std::size_t>(7 * k - 1), 6);
    return f.erase(0, f.find_first_not_of(' '));
  };
  return {figure(1), figure(10)};
}

// What long_only_reach_oracle.py makes of the return data for `names`.
std::string long_only_top(const ScratchDir& dir, const std::string& names) {
  const std::string command = "/usr/bin/python3 '" + (source_dir() / "tests" / "long_only_reach_oracle.py").string() +
                              "' DATAZ " + names + " > oracle.out 2>&1";
  const int raw = std::system(command.c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return "oracle failed: " + dir.read("oracle.out");
  std::string top = dir.read("oracle.out");
  return top.substr(0, top.find('\n'));
}

// A closed-form plan's page draws the long-only frontier of its figures and
// says in one sentence how far each reaches: the closed form's range as the
// screen shows it, the long-only frontier's top as a linear programme on the
// return data finds it. A long-only plan's page has neither: its sets lie on
// that frontier.
TEST_F(ReportRun, AClosedFormPlanSaysHowFarTheLongOnlyFrontierReaches) {
  struct Case {
    const char* keys;
    const char* oracle_names;
    bool closed_form;
  };
  const Case cases[] = {
      {"3\rS&P\rGOVT CORP ", "'S&P' GOVT CORP", true},
      {"3\rTBL  GOVT CORP ", "TBL GOVT CORP", true},
      {"2\rGOVT CORP ", "GOVT CORP", true},
      {"3\rSMALLGOVT CORP ", "SMALL GOVT CORP", false},
  };
  for (const Case& c : cases) {
    fs::remove(dir.path() / "AB.html");
    for (const char* file : {"AB  1", "AB  2", "AB  3", "AB  4"}) fs::remove(dir.path() / file);
    const PipedRun run = run_piped(dir, std::string("AB\r") + c.keys + "n    \r\r\r\r\r\r12\r5\rn ", "true");
    ASSERT_EQ(run.status, 0) << c.keys << run.err;
    const std::string page = dir.read("AB.html");
    const std::string frontier = element_with_id(page, "frontier", "section");
    const std::string sentence = text_of(element_with_id(page, "closed-form-reach", "p"));
    if (!c.closed_form) {
      EXPECT_EQ(sentence, "") << c.keys;
      EXPECT_EQ(frontier.find("long-only-frontier\" points"), std::string::npos) << c.keys;
      continue;
    }
    const auto [low, high] = shown_return_range(dir.read("alocdump"));
    EXPECT_EQ(sentence, "The closed-form method&#8217;s portfolios cover returns of " + low + " to " + high +
                            "; the long-only frontier of the same figures (dashed) reaches " +
                            long_only_top(dir, c.oracle_names) +
                            "%: client settings or the --long-only option plan along it.")
        << c.keys;
    EXPECT_NE(frontier.find("<polyline class=\"long-only-frontier\" points"), std::string::npos) << c.keys;
  }
  // The figures of the S&P, GOVT and CORP plan, worked out by hand from the
  // sample: the closed form spans 3.29% to 3.33%, the S&P's mean of 0.177
  // (as the client files keep it) is the long-only frontier's top.
  fs::remove(dir.path() / "AB.html");
  for (const char* file : {"AB  1", "AB  2", "AB  3", "AB  4"}) fs::remove(dir.path() / file);
  ASSERT_EQ(run_piped(dir, "AB\r3\rS&P\rGOVT CORP n    \r\r\r\r\r\r12\r5\rn ", "true").status, 0);
  EXPECT_NE(dir.read("AB.html").find("cover returns of 3.29% to 3.33%; the long-only frontier of the same figures "
                                     "(dashed) reaches 17.70%"),
            std::string::npos);
}

TEST_F(ReportRun, AStatisticsRunWritesStatHtml) {
  const PipedRun run = run_piped(dir, "STAT3\rSMALLGOVT CORP n   ", "true");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = dir.read("STAT.html");
  EXPECT_NE(element_with_id(page, "statistics-table", "table"), "");
  EXPECT_EQ(element_with_id(page, "portfolios-table", "table"), "");
  // STAT is no client: the page is the statistics report, and says which data.
  EXPECT_NE(page.find("<h1>Statistics report</h1>"), std::string::npos);
  EXPECT_NE(page.find("<title>QUORVANT statistics report</title>"), std::string::npos);
  EXPECT_EQ(page.find("client STAT"), std::string::npos);
  EXPECT_EQ(text_of(element_with_id(page, "data-description", "dd")), "ANNUAL TOTAL RETURNS IN PERCENT, 1948 TO 1957");
}

}  // namespace
}  // namespace qv::testing
