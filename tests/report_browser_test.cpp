// The report page read by real HTML tools: a strict HTML5 parser (Debian's
// python3-html5lib) must take every kind of page without one error, and a
// headless browser must render it: its DOM holds the client code and the
// ten returns, and its screenshot is not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "report/report_page.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

struct Outcome {
  int status = -1;  // the command's exit status
  std::string output;
};

// Runs `command` in the scratch folder, standard output and error into a file.
Outcome run(const ScratchDir& dir, const std::string& command) {
  const int raw = std::system((command + " > command.out 2>&1").c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.output = dir.read("command.out");
  return o;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string check_script() { return quoted(source_dir() / "tests" / "report_page_check.py"); }
std::string browse_script() { return quoted(source_dir() / "tools" / "browse-page"); }

// A page for each way a run can go: the whole sample run, a statistics-only
// run, a run that ended before its statistics, and names full of markup and
// code-page-437 pictures.
std::vector<std::pair<std::string, report::RunReport>> every_kind_of_run() {
  std::vector<std::pair<std::string, report::RunReport>> runs;
  const report::RunReport sample = sample_run_report(fixture("sample_run.alocdump"));
  runs.emplace_back("sample", sample);

  report::RunReport stat = sample;
  stat.client_code = "STAT";
  stat.statistics_only = true;
  stat.plan.reset();
  stat.money_market.reset();
  stat.models.clear();
  stat.screens.resize(3);
  runs.emplace_back("stat", stat);

  report::RunReport early;
  early.client_code = "AB  ";
  early.timestamp = "2026-12-22T03:20:16+00:00";
  runs.emplace_back("early", early);

  report::RunReport hostile = sample;
  hostile.client_code = "<&\"'";
  hostile.statistics->investments[0].name = "</td>";
  hostile.statistics->investments[1].name = std::string("\x01\x1B\x7F\xC9\xFF", 5);
  hostile.models[0].sp_return = "]]>--";
  hostile.screens.push_back({std::string("<!-- \x00\x0C\x1A", 8), "</pre><script>"});
  runs.emplace_back("hostile", hostile);
  return runs;
}

TEST(ReportBrowser, StrictHtml5ParserTakesEveryKindOfPage) {
  ASSERT_TRUE(fs::exists(kPython)) << "the page checks need " << kPython;
  ScratchDir dir;
  for (const auto& [name, run_report] : every_kind_of_run()) {
    dir.write(name + ".html", report::build_report_page(run_report));
    const Outcome o = run(dir, std::string(kPython) + " " + check_script() + " html " + name + ".html");
    EXPECT_EQ(o.status, 0) << name << ": " << o.output
                           << "(python3-html5lib missing? tools/install-packages test installs it)";
  }
}

TEST(ReportBrowser, HeadlessBrowserRendersTheSamplePage) {
  ScratchDir dir;
  const report::RunReport sample = sample_run_report(fixture("sample_run.alocdump"));
  dir.write("AB.html", report::build_report_page(sample));

  const Outcome dom = run(dir, browse_script() + " dom AB.html");
  if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
  ASSERT_EQ(dom.status, 0) << dom.output;
  EXPECT_NE(dom.output.find("<span class=\"client-code\" id=\"client-code\">AB</span>"), std::string::npos);
  // The DOM as the browser built it holds the ten returns of the table.
  const auto rows = table_rows(element_with_id(dom.output, "portfolios-table", "table"));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"Return", "2.51%", "2.55%", "2.60%", "2.64%", "2.69%", "2.73%",
                                               "2.78%", "2.82%", "2.87%", "2.91%"}));

  const Outcome shot = run(dir, browse_script() + " screenshot AB.html AB.png 1000 1200");
  ASSERT_EQ(shot.status, 0) << shot.output;
  const Outcome colours = run(dir, std::string(kPython) + " " + check_script() + " png AB.png");
  ASSERT_EQ(colours.status, 0) << colours.output;
  // A blank page would be one or two colours (the background and the
  // sheet); rendered text and drawings bring many shades.
  EXPECT_GT(std::atoi(colours.output.c_str()), 10) << colours.output;
}

}  // namespace
}  // namespace qv::testing
