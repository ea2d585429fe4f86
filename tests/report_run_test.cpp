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
