// The report page read by real HTML tools: a strict HTML5 parser (Debian's
// python3-html5lib) must take every kind of page without one error, and a
// headless browser must render it: its DOM holds the client code and the
// ten returns, and its screenshot is not blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "report/report_page.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/scratch_dir.h"
#include "support/settings_report.h"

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
  runs.emplace_back("settings", settings_run_report(fixture("sample_run.alocdump")));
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

// The sample record planned within a client's limits, with its recommended
// portfolio (support/settings_report.h); and the same recommendation when it
// is T itself, one marker for both.
std::string settings_page() { return report::build_report_page(settings_run_report(fixture("sample_run.alocdump"))); }
std::string tangency_recommended_page() {
  report::RunReport run = settings_run_report(fixture("sample_run.alocdump"));
  run.recommendation->return_pct = run.recommendation->tangency_return_pct;
  run.recommendation->risk_pct = run.recommendation->tangency_risk_pct;
  return report::build_report_page(run);
}

// Starts client AB afresh: none of its files of an earlier run in the folder.
void as_a_new_client(const ScratchDir& dir) {
  for (const char* file : {"AB  1", "AB  2", "AB  3", "AB  4", "AB  5", "AB.html", "AB.csv", "AB-recommended.csv"})
    fs::remove(dir.path() / file);
}

// Runs the program with `arguments`, `keys` (printf's escapes) piped to its
// standard input, and returns the page it wrote.
std::string page_of_run(const ScratchDir& dir, const std::string& keys, const std::string& arguments = "") {
  const Outcome o = run(dir, "printf '" + keys + "' | " + quoted(QUORVANT_BINARY) + arguments);
  EXPECT_EQ(o.status, 0) << o.output;
  return dir.read("AB.html");
}

// The shipped sample data in the folder, in place of any other data file.
void with_the_sample_data(const ScratchDir& dir) {
  fs::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ", fs::copy_options::overwrite_existing);
}

// The page of a real run of the shipped sample data: by default three
// investments, a money-market share of 40 at 4.5 percent and two models.
std::string sample_run_page(const ScratchDir& dir, const std::string& names = "SMALLGOVT CORP ") {
  with_the_sample_data(dir);
  return page_of_run(dir, "AB\\r3\\r" + names + "n     40\\r4.5\\r \\r\\r12\\r5\\ry\\r\\r8\\r5\\rn ");
}

// The same run for a new client given --settings: SMALL at most 30 and GOVT
// at least 20; 10,000.00 held in SMALL priced at 25 a unit, 5,000.00 in
// GOVT, 2,000.00 in CORP, 1,000.00 in the money market and 500.00 of new
// money (18,500.00 in all); a target risk of 5 percent, below T's, so that
// the recommendation is part T and part money market, apart from T.
std::string settings_run_page(const ScratchDir& dir) {
  as_a_new_client(dir);
  with_the_sample_data(dir);
  return page_of_run(dir,
                     "AB\\r3\\rSMALLGOVT\\rCORP\\rn   \\r30\\r10000\\r25\\r20\\r\\r5000\\r\\r\\r\\r2000\\r\\r1000\\r500\\r5\\r\\r "
                     "\\r40\\r4.5\\r  \\r\\r12\\r5\\ry\\r\\r8\\r5\\rn ",
                     " --settings");
}

// The page of a run of five funds imported from a broker's kind of CSV
// (yearly returns with the S&P and Treasury bills), with a mix: BONDS lies on
// the least-risk portfolio and STOCK by the last one.
std::string five_fund_page(const ScratchDir& dir) {
  as_a_new_client(dir);
  dir.write("five_funds.csv", fixture("five_funds.csv"));
  const Outcome imported = run(dir, quoted(QUORVANT_BINARY) + " --import five_funds.csv");
  EXPECT_EQ(imported.status, 0) << imported.output;
  return page_of_run(dir, "AB\\r5\\rSTOCKBONDSGOLD\\rREIT\\rINTL\\rn     40\\r4.5\\r \\r\\r12\\r5\\rn ");
}

// The pages whose drawings are measured: the shipped sample's run (three
// investments and a mix), the tests' sample record (four investments, a mix),
// the five imported funds, and the sample record for a client with settings
// (the frontier within the limits, the long-only one dashed, T and the
// recommendation) in both its forms, and a real run with settings.
std::vector<std::pair<std::string, std::string>> measured_pages(const ScratchDir& dir) {
  return {{"sample run", sample_run_page(dir)},
          {"sample record", report::build_report_page(sample_run_report(fixture("sample_run.alocdump")))},
          {"five funds", five_fund_page(dir)},
          {"settings", settings_page()},
          {"recommended T", tangency_recommended_page()},
          {"settings run", settings_run_page(dir)}};
}

// `page` with `extra` put in at the end of its body, where a script sees the
// page laid out.
std::string with_before_body_end(std::string page, const std::string& extra) {
  const std::size_t end = page.rfind("</body>");
  if (end != std::string::npos) page.insert(end, extra);
  return page;
}

// The verdict a check script left in the body's data-layout attribute.
std::string layout_verdict(const std::string& dom) {
  const std::size_t at = dom.find("data-layout=\"");
  if (at == std::string::npos) return "the check did not run";
  return dom.substr(at + 13, dom.find('"', at + 13) - at - 13);
}

// Measures the laid-out page and leaves what is wrong in the body's
// data-layout attribute ("ok" when nothing is).
constexpr const char* kLayoutCheck = R"js(<script>
(function () {
  var width = document.documentElement.clientWidth, wrong = [];
  var page = document.documentElement.scrollWidth;
  if (page > width) wrong.push('the page scrolls sideways: ' + page + ' > ' + width);
  var facts = document.querySelectorAll('.run-facts > div');
  for (var i = 0; i < facts.length; ++i) {
    var a = facts[i].getBoundingClientRect();
    var dd = facts[i].querySelector('dd');
    if (dd.scrollWidth > dd.clientWidth + 1) wrong.push('heading fact ' + i + ' runs over its box');
    for (var j = i + 1; j < facts.length; ++j) {
      var b = facts[j].getBoundingClientRect();
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        wrong.push('heading facts ' + i + ' and ' + j + ' overlap');
    }
  }
  document.querySelectorAll('table, pre, svg.chart, .legend, .heat-legend').forEach(function (e) {
    var r = e.getBoundingClientRect();
    if (r.right > width + 0.5) wrong.push(e.tagName + ' ' + e.id + ' runs past the page');
    if (e.scrollWidth > e.clientWidth + 1 && ['auto', 'scroll'].indexOf(getComputedStyle(e).overflowX) < 0)
      wrong.push(e.tagName + ' ' + e.id + ' is cut off');
  });
  var table = document.getElementById('portfolios-table');
  if (!(table.scrollWidth > table.clientWidth)) wrong.push('the portfolios table does not need to scroll');
  document.body.setAttribute('data-layout', wrong.length ? wrong.join('; ') : 'ok');
})();
</script>
)js";

TEST(ReportBrowser, AtPhoneWidthTheHeadingStacksAndOnlyWideBoxesScrollSideways) {
  ScratchDir dir;
  dir.write("checked.html", with_before_body_end(sample_run_page(dir), kLayoutCheck));
  const Outcome dom = run(dir, browse_script() + " dom checked.html 400 900");
  if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
  ASSERT_EQ(dom.status, 0) << dom.output;
  EXPECT_EQ(layout_verdict(dom.output), "ok");
  // The same check holds at a desktop width, where nothing needs to scroll
  // but the check's own demand that the portfolios table does.
  const Outcome wide = run(dir, browse_script() + " dom checked.html 1100 900");
  ASSERT_EQ(wide.status, 0) << wide.output;
  EXPECT_NE(wide.output.find("data-layout=\"the portfolios table does not need to scroll\""), std::string::npos)
      << wide.output.substr(wide.output.find("data-layout"), 300);
  // The client limits and the recommended portfolio's tables and bar too,
  // from the tests' record and from a real run with holdings and units.
  for (const std::string& page : {settings_page(), settings_run_page(dir)}) {
    dir.write("settings.html", with_before_body_end(page, kLayoutCheck));
    const Outcome settings = run(dir, browse_script() + " dom settings.html 400 900");
    ASSERT_EQ(settings.status, 0) << settings.output;
    EXPECT_EQ(layout_verdict(settings.output), "ok");
  }
}

// Measures the frontier drawings as the browser drew them: no point label
// covers another or any marker, each name is written once, and the optimum
// portfolios' line and circles lie under every other marker.
constexpr const char* kChartCheck = R"js(<script>
(function () {
  var wrong = [];
  var apart = function (a, b) {
    return a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
  };
  document.querySelectorAll('svg.frontier-chart').forEach(function (chart) {
    var id = chart.getAttribute('aria-labelledby');
    var labels = Array.prototype.slice.call(chart.querySelectorAll('text.point-label'));
    var markers = Array.prototype.slice.call(chart.querySelectorAll('g.marker'));
    var names = {};
    labels.forEach(function (label, i) {
      var text = label.textContent;
      if (names[text]) wrong.push(id + ': ' + text + ' is written twice');
      names[text] = true;
      var box = label.getBoundingClientRect();
      labels.slice(i + 1).forEach(function (other) {
        if (!apart(box, other.getBoundingClientRect())) wrong.push(id + ': ' + text + ' covers ' + other.textContent);
      });
      markers.forEach(function (m) {
        if (!apart(box, m.getBoundingClientRect())) wrong.push(id + ': ' + text + ' covers a ' + m.getAttribute('class'));
      });
    });
    var last_portfolio = -1, first_other = markers.length;
    markers.forEach(function (m, i) {
      if (/\b(set|mixed)\b/.test(m.getAttribute('class'))) last_portfolio = i;
      else first_other = Math.min(first_other, i);
    });
    if (last_portfolio > first_other) wrong.push(id + ': a marker lies under a portfolio circle');
  });
  document.body.setAttribute('data-layout', wrong.length ? wrong.join('; ') : 'ok');
})();
</script>
)js";

TEST(ReportBrowser, FrontierLabelsStandClearAndMarkersLieOverThePortfolios) {
  // The sample's run, and one with the S&P chosen as an investment, whose
  // name is then written once.
  for (const char* names : {"SMALLGOVT CORP ", "S&P\\rGOVT CORP "}) {
    ScratchDir dir;
    dir.write("checked.html", with_before_body_end(sample_run_page(dir, names), kChartCheck));
    const Outcome dom = run(dir, browse_script() + " dom checked.html 1100 900");
    if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
    ASSERT_EQ(dom.status, 0) << dom.output;
    EXPECT_EQ(layout_verdict(dom.output), "ok") << names;
    EXPECT_NE(dom.output.find("<text class=\"point-label\""), std::string::npos) << names;
  }
}

// Measures every frontier drawing as the browser drew it: no two of its
// markers and point labels of different kinds overlap (a portfolio circle,
// a mix circle, an investment, the S&P, the money market, a label), nor two
// labels. Leaves what is wrong in the body's data-layout attribute.
constexpr const char* kNothingCoveredCheck = R"js(<script>
(function () {
  var wrong = [];
  var apart = function (a, b) {
    return a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
  };
  document.querySelectorAll('svg.frontier-chart').forEach(function (chart) {
    var id = chart.getAttribute('aria-labelledby');
    var items = [];
    chart.querySelectorAll('g.marker').forEach(function (m) {
      var kind = m.getAttribute('class').split(' ')[1];
      items.push({kind: kind, name: kind + ' ' + m.textContent, box: m.getBoundingClientRect()});
    });
    chart.querySelectorAll('text.point-label').forEach(function (t) {
      items.push({kind: 'label', name: 'label ' + t.textContent, box: t.getBoundingClientRect(), label: true});
    });
    for (var i = 0; i < items.length; ++i)
      for (var j = i + 1; j < items.length; ++j) {
        var a = items[i], b = items[j];
        if ((a.kind !== b.kind || a.label) && !apart(a.box, b.box)) wrong.push(id + ': ' + a.name + ' and ' + b.name);
      }
    if (items.length < 10) wrong.push(id + ': only ' + items.length + ' markers and labels');
  });
  document.body.setAttribute('data-layout', wrong.length ? wrong.join('; ') : 'ok');
})();
</script>
)js";

TEST(ReportBrowser, NoMarkerCircleOrLabelOfTheChartsCoversAnotherAtPhoneAndDesktopWidths) {
  ScratchDir dir;
  for (const auto& [name, page] : measured_pages(dir)) {
    dir.write("checked.html", with_before_body_end(page, kNothingCoveredCheck));
    for (const char* width : {"400", "1100"}) {
      const Outcome dom = run(dir, browse_script() + " dom checked.html " + width + " 900");
      if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
      ASSERT_EQ(dom.status, 0) << dom.output;
      EXPECT_EQ(layout_verdict(dom.output), "ok") << name << " at " << width << " pixels";
    }
  }
}

// The size of the smallest text of any drawing, in CSS pixels as laid out,
// left in the body's data-layout attribute.
constexpr const char* kSmallestChartText = R"js(<script>
(function () {
  var smallest = Infinity, count = 0;
  document.querySelectorAll('svg.chart text').forEach(function (t) {
    var m = t.getScreenCTM();
    var size = parseFloat(getComputedStyle(t).fontSize) * Math.sqrt(m.a * m.a + m.b * m.b);
    if (size < smallest) smallest = size;
    ++count;
  });
  document.body.setAttribute('data-layout', count > 20 ? smallest.toFixed(2) : 'only ' + count + ' texts');
})();
</script>
)js";

// `page` with its print rules in force on the screen too: laid out at the
// width of a printed page's text, it is laid out as printed but for the
// page breaks.
std::string as_printed(std::string page) {
  for (std::size_t at = page.find("@media print {"); at != std::string::npos; at = page.find("@media print {", at))
    page.replace(at, 14, "@media all {");
  return page;
}

TEST(ReportBrowser, ChartTextIsAtLeastNinePixelsOnAPhoneAndSevenPointsInPrint) {
  ScratchDir dir;
  for (const auto& [name, page] : measured_pages(dir)) {
    dir.write("screen.html", with_before_body_end(page, kSmallestChartText));
    const Outcome phone = run(dir, browse_script() + " dom screen.html 400 900");
    if (phone.status == 3) GTEST_SKIP() << "no headless browser installed: " << phone.output;
    ASSERT_EQ(phone.status, 0) << phone.output;
    EXPECT_GE(std::atof(layout_verdict(phone.output).c_str()), 9.0) << name << ": " << layout_verdict(phone.output);
    // A4 and Letter less the page's margins of 12 mm each side: 186 and
    // 192 mm, 703 and 725 CSS pixels; 7 points are 9.33 CSS pixels.
    dir.write("print.html", with_before_body_end(as_printed(page), kSmallestChartText));
    for (const char* width : {"703", "725"}) {
      const Outcome print = run(dir, browse_script() + " dom print.html " + width + " 900");
      ASSERT_EQ(print.status, 0) << print.output;
      EXPECT_GE(std::atof(layout_verdict(print.output).c_str()) * 0.75, 7.0)
          << name << " printed " << width << " pixels wide: " << layout_verdict(print.output);
    }
  }
}

TEST(ReportBrowser, TheCapturedScreensAreFoldedAwayAndLeftOutOfThePrint) {
  ScratchDir dir;
  const std::string page = sample_run_page(dir);
  // Closed, in a details element of its own, with a line saying what it holds.
  const std::string section = element_with_id(page, "screens", "section");
  ASSERT_NE(section.find("<details class=\"appendix\">"), std::string::npos) << section.substr(0, 300);
  EXPECT_EQ(attribute(section.substr(section.find("<details")), "open"), "");
  EXPECT_EQ(text_of(section.substr(section.find("<summary>"), section.find("</summary>") - section.find("<summary>"))),
            "Appendix: the 7 screens of the run each result screen as the program showed it, 24 lines of 80 "
            "characters");
  EXPECT_EQ(page.find("<script"), std::string::npos);

  const Outcome pdf = run(dir, browse_script() + " pdf AB.html AB.pdf");
  if (pdf.status == 3) GTEST_SKIP() << "no headless browser installed: " << pdf.output;
  ASSERT_EQ(pdf.status, 0) << pdf.output;
  const Outcome text = run(dir, "pdftotext AB.pdf -");
  ASSERT_EQ(text.status, 0) << text.output;
  EXPECT_NE(text.output.find("Optimum portfolios"), std::string::npos);
  for (const char* screen_text : {"Appendix", "CORRELATION MATRIX", "PRESS RETURN"})
    EXPECT_EQ(text.output.find(screen_text), std::string::npos) << screen_text;

  // Opened, its text is at least 10 CSS pixels, on the screen and printed.
  std::string opened = page;
  opened.replace(opened.find("<details class=\"appendix\">"), 26, "<details class=\"appendix\" open>");
  constexpr const char* kSmallestScreenText = R"js(<script>
    var sizes = Array.prototype.map.call(document.querySelectorAll('#screens pre'),
                                         function (p) { return parseFloat(getComputedStyle(p).fontSize); });
    document.body.setAttribute('data-layout', sizes.length === 7 ? Math.min.apply(null, sizes) : 'none');
  </script>
)js";
  for (const std::string& shown : {opened, as_printed(opened)}) {
    dir.write("opened.html", with_before_body_end(shown, kSmallestScreenText));
    const Outcome dom = run(dir, browse_script() + " dom opened.html 1100 900");
    ASSERT_EQ(dom.status, 0) << dom.output;
    EXPECT_GE(std::atof(layout_verdict(dom.output).c_str()), 10.0) << layout_verdict(dom.output);
  }
}

// The number of pages pdfinfo counts in `pdf`, or -1.
int pdf_pages(const ScratchDir& dir, const std::string& pdf) {
  const Outcome info = run(dir, "pdfinfo " + pdf);
  const std::size_t at = info.output.find("Pages:");
  return info.status == 0 && at != std::string::npos ? std::atoi(info.output.c_str() + at + 6) : -1;
}

// The sample run with a mix and two models, and the same for a client with
// settings, from the tests' record and from a real run: its client limits
// and recommended portfolio included.
TEST(ReportBrowser, ARunWithAMixAndTwoModelsPrintsOnFivePagesAtMostEachNumbered) {
  if (std::system("command -v pdfinfo > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdfinfo is not installed (poppler-utils; tools/install-packages test installs it)";
  ScratchDir dir;
  const std::pair<const char*, std::string> pages_of[] = {
      {"sample run", sample_run_page(dir)}, {"settings", settings_page()}, {"settings run", settings_run_page(dir)}};
  for (const auto& [kind, page] : pages_of) {
    SCOPED_TRACE(kind);
    for (const char* paper : {"A4", "Letter"}) {
      const std::string name = std::string(paper) + ".html";
      dir.write(name, with_before_body_end(page, "<style>@page { size: " + std::string(paper) + "; }</style>\n"));
      const Outcome pdf = run(dir, browse_script() + " pdf " + name + " " + paper + ".pdf");
      if (pdf.status == 3) GTEST_SKIP() << "no headless browser installed: " << pdf.output;
      ASSERT_EQ(pdf.status, 0) << pdf.output;
      const int pages = pdf_pages(dir, std::string(paper) + ".pdf");
      EXPECT_GE(pages, 1) << paper;
      EXPECT_LE(pages, 5) << paper;
      // Each page numbered at its foot, "2 / 5".
      for (int p = 1; p <= pages; ++p) {
        const std::string number = std::to_string(p);
        const Outcome text = run(dir, "pdftotext -layout -f " + number + " -l " + number + " " + paper + ".pdf -");
        ASSERT_EQ(text.status, 0) << text.output;
        const std::regex foot("(^|\\s)" + number + "\\s*/\\s*" + std::to_string(pages) + "\\s*$");
        std::string last_line = text.output.substr(0, text.output.find_last_not_of("\n\f ") + 1);
        last_line = last_line.substr(last_line.find_last_of('\n') + 1);
        EXPECT_TRUE(std::regex_search(last_line, foot)) << paper << " page " << number << ": " << last_line;
      }
    }
  }
}

// The first line of file `name` in the folder, without its CR LF.
std::string first_line(const ScratchDir& dir, const std::string& name) {
  const std::string text = dir.read(name);
  return text.substr(0, text.find("\r\n"));
}

TEST(ReportBrowser, ARealRunWithSettingsShowsItsLimitsAndRecommendationAndWritesBothCsvFiles) {
  ScratchDir dir;
  const std::string page = settings_run_page(dir);
  EXPECT_EQ(first_line(dir, "AB.csv"), ",SET 1,SET 2,SET 3,SET 4,SET 5,SET 6,SET 7,SET 8,SET 9,SET 10");
  EXPECT_EQ(first_line(dir, "AB-recommended.csv"),
            "ITEM,TANGENCY,RECOMMENDED,TARGET,AMOUNT,HELD,TRADE,UNITS,WEIGHT AFTER %");

  dir.write("checked.html", page);
  const Outcome dom = run(dir, browse_script() + " dom checked.html 1100 900");
  if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
  ASSERT_EQ(dom.status, 0) << dom.output;
  // The limits as typed: SMALL at most 30, GOVT at least 20, CORP free.
  const std::string limits = element_with_id(dom.output, "limits", "section");
  EXPECT_NE(limits.find("<h2>Client limits</h2>"), std::string::npos);
  const auto rows = table_rows(element_with_id(limits, "limits-table", "table"));
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> typed[] = {{"SMALL", "0.00%", "30.00%"}, {"GOVT", "20.00%", "100.00%"},
                                            {"CORP", "0.00%", "100.00%"}};
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::vector<std::string>(rows[i + 1].begin(), rows[i + 1].begin() + 3), typed[i]);

  // The recommendation at the target risk: the money-market share of 18,500.00,
  // all the client holds (10,000 + 5,000 + 2,000 + 1,000) and the new 500.
  const std::string recommendation = element_with_id(dom.output, "recommendation", "section");
  EXPECT_NE(recommendation.find("<h2>Recommended portfolio</h2>"), std::string::npos);
  EXPECT_NE(text_of(recommendation).find("TARGET RISK 5.00%"), std::string::npos);
  const auto table = table_rows(element_with_id(recommendation, "recommendation-table", "table"));
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.back().front(), "Total");
  EXPECT_NE(std::find(table.back().begin(), table.back().end(), "18,500.00"), table.back().end());

  // Each frontier chart draws T and the recommendation apart; the whole view
  // draws the frontier within the limits and the rate's line through T.
  const auto charts = chart_drawings(element_with_id(dom.output, "frontier", "section"));
  ASSERT_EQ(charts.size(), 3u);
  for (const std::string& chart : charts) {
    int tangency = 0, recommended = 0;
    for (const MarkerAt& m : markers(chart)) {
      tangency += m.kind == "tangency";
      recommended += m.kind == "recommended";
    }
    EXPECT_EQ(tangency, 1);
    EXPECT_EQ(recommended, 1);
  }
  EXPECT_NE(charts[0].find("class=\"frontier exact\""), std::string::npos);
  EXPECT_NE(charts[0].find("class=\"rate-line\""), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
