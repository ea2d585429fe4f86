// The report page read by real HTML tools: a strict HTML5 parser (Debian's
// python3-html5lib) must take every kind of page without one error, and a
// headless browser must render it: its DOM holds the client code and the
// ten returns, and its screenshot is not blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <cstring>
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

// A client's settings as typed on the settings screen: each investment's
// MIN, MAX, HELD and PRICE, then the money market's holding, the new money
// and the two targets; and the money-market return typed after the plan.
struct TypedSettings {
  std::vector<std::array<const char*, 4>> rows;
  const char* mm_held = "";
  const char* new_money = "";
  const char* target_risk = "";
  const char* target_return = "";
  const char* mm_return = "4.5";
};

// The run of a new client given --settings with `names` as typed (a name of
// five letters moves on by itself), through the statistics screens, the
// settings, a money-market share of 40 and two models (S&P 12 and 8,
// Treasury bills 5), on the return data in the folder.
std::string settings_run_page(const ScratchDir& dir, std::size_t count, const std::string& names,
                              const TypedSettings& settings) {
  as_a_new_client(dir);
  std::string keys = "AB\\r" + std::to_string(count) + "\\r" + names + "n   ";
  for (const auto& row : settings.rows)
    for (const char* field : row) keys += std::string(field) + "\\r";
  for (const char* field : {settings.mm_held, settings.new_money, settings.target_risk, settings.target_return})
    keys += std::string(field) + "\\r";
  keys += std::string(" \\r40\\r") + settings.mm_return + "\\r  \\r\\r12\\r5\\ry\\r\\r8\\r5\\rn ";
  return page_of_run(dir, keys, " --settings");
}

// The shipped sample data for a new client given --settings: SMALL at most
// 30 and GOVT at least 20; 10,000.00 held in SMALL priced at 25 a unit,
// 5,000.00 in GOVT, 2,000.00 in CORP, 1,000.00 in the money market and
// 500.00 of new money (18,500.00 in all); by default a target risk of 5
// percent, below T's, so that the recommendation is part T and part money
// market, apart from T.
std::string settings_run_page(const ScratchDir& dir, const char* target_risk = "5") {
  with_the_sample_data(dir);
  return settings_run_page(
      dir, 3, "SMALLGOVT\\rCORP\\r",
      {{{"", "30", "10000", "25"}, {"20", "", "5000", ""}, {"", "", "2000", ""}}, "1000", "500", target_risk});
}

// The same with a target risk of 7.4: the recommendation on the rate's
// line just short of T, and T on portfolio 10.
std::string near_a_portfolio_page(const ScratchDir& dir) { return settings_run_page(dir, "7.4"); }

// Limits that fix every weight (20, 30 and 50 percent), so that the ten
// portfolios are one mix; at a money-market return of 1 percent T is that
// mix, and with no target so is the recommendation.
std::string one_mix_page(const ScratchDir& dir) {
  with_the_sample_data(dir);
  return settings_run_page(dir, 3, "SMALLGOVT\\rCORP\\r",
                           {{{"20", "20", "10000", "25"}, {"30", "30", "5000", ""}, {"50", "50", "2000", ""}},
                            "1000",
                            "500",
                            "",
                            "",
                            "1"});
}

// `fixture` imported into the folder's DATAZ.
void with_imported(const ScratchDir& dir, const char* fixture_name) {
  dir.write(fixture_name, fixture(fixture_name));
  const Outcome imported = run(dir, quoted(QUORVANT_BINARY) + " --import " + fixture_name);
  EXPECT_EQ(imported.status, 0) << imported.output;
}

// Imported funds for a client with settings: the first at most 40 percent
// with 10,000.00 held at 25 a unit, the second at least 10 with 5,000.00
// held, the third at most 20, 2,000.00 held in the fourth at 12.34 a unit,
// the money market's 1,000.00 and 500.00 of new money, a target risk of 8.
TypedSettings funds_settings(std::size_t count) {
  TypedSettings s{{{"", "40", "10000", "25"}, {"10", "", "5000", ""}, {"", "20", "", ""}, {"", "", "2000", "12.34"}},
                  "1000", "500", "8"};
  while (s.rows.size() < count) s.rows.push_back({"", "", "", ""});
  return s;
}

// Five funds imported from a broker's kind of CSV (yearly returns with the
// S&P and Treasury bills), and nine (the five and four more), each for a
// client with settings.
std::string five_fund_settings_page(const ScratchDir& dir) {
  with_imported(dir, "five_funds.csv");
  return settings_run_page(dir, 5, "STOCKBONDSGOLD\\rREIT\\rINTL\\r", funds_settings(5));
}
std::string nine_fund_page(const ScratchDir& dir) {
  with_imported(dir, "nine_funds.csv");
  return settings_run_page(dir, 9, "STOCKBONDSGOLD\\rREIT\\rINTL\\rSMALLEMERGCORPBTIPS\\r", funds_settings(9));
}

// The page of a run of the five imported funds, with a mix: BONDS lies on
// the least-risk portfolio and STOCK on the last one.
std::string five_fund_page(const ScratchDir& dir) {
  as_a_new_client(dir);
  with_imported(dir, "five_funds.csv");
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

// `page` with its print rules in force on the screen too: laid out at the
// width of a printed page's text, it is laid out as printed but for the
// page breaks.
std::string as_printed(std::string page) {
  for (std::size_t at = page.find("@media print {"); at != std::string::npos; at = page.find("@media print {", at))
    page.replace(at, 14, "@media all {");
  return page;
}

// Measures every frontier drawing as the browser drew it, and leaves what is
// wrong in the body's data-layout attribute:
// - each marker is drawn at its point (data-at), its shape around it;
// - each keeps at least 30% of what it paints on its own (sampled on a grid,
//   its fill and stroke as the browser hit-tests them) uncovered by markers
//   of other kinds and by labels;
// - no label covers a marker or another label;
// - every text lies inside the drawing, and no tick label, axis title or
//   point label covers another; tick labels are numbers of at most two
//   decimals.
constexpr const char* kChartTruthCheck = R"js(<script>
(function () {
  var wrong = [];
  var apart = function (a, b) {
    return a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
  };
  var within = function (inner, outer) {
    return inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 && inner.top >= outer.top - 0.5 &&
           inner.bottom <= outer.bottom + 0.5;
  };
  var kindOf = function (g) { return g.getAttribute('class').split(' ')[1]; };
  var list = function (nodes) { return Array.prototype.slice.call(nodes); };
  document.querySelectorAll('svg.frontier-chart').forEach(function (chart) {
    var id = chart.getAttribute('aria-labelledby').replace('-title', '');
    chart.scrollIntoView({block: 'center'});
    var frame = chart.getBoundingClientRect();
    var markers = list(chart.querySelectorAll('g.marker'));
    var labels = list(chart.querySelectorAll('text.point-label'));
    var name = function (g) { return kindOf(g) + ' ' + g.textContent + ' at ' + g.getAttribute('data-at'); };
    markers.forEach(function (g) {
      // Drawn where its point is, and its shape around that point.
      var at = (g.getAttribute('data-at') || '').split(' ').map(Number);
      var m = g.transform.baseVal.consolidate();
      if (at.length !== 2 || !m) return wrong.push(id + ': a ' + kindOf(g) + ' without its point');
      if (Math.abs(m.matrix.e - at[0]) > 0.5 || Math.abs(m.matrix.f - at[1]) > 0.5)
        wrong.push(id + ': ' + name(g) + ' drawn at ' + m.matrix.e.toFixed(2) + ' ' + m.matrix.f.toFixed(2));
      var b = g.getBBox();
      if (Math.abs(b.x + b.width / 2) > 1.5 || Math.abs(b.y + b.height / 2) > 1.5)
        wrong.push(id + ': ' + name(g) + ' has its shape off its point');
    });
    // What each marker shows on its own, and how much of it the markers of
    // other kinds and the labels leave uncovered: sampled on a grid.
    var others = markers.concat(labels);
    markers.forEach(function (g) {
      var r = g.getBoundingClientRect(), kind = kindOf(g);
      var near = others.some(function (o) { return o !== g && !(o.matches('g.marker') && kindOf(o) === kind) &&
                                                   !apart(r, o.getBoundingClientRect()); });
      if (!near) return;
      var shapes = list(g.querySelectorAll('circle, rect, path, text'));
      var step = Math.max(0.2, Math.min(r.width, r.height) / 20), shown = 0, clear = 0;
      for (var y = r.top + step / 2; y < r.bottom; y += step)
        for (var x = r.left + step / 2; x < r.right; x += step) {
          var own = shapes.some(function (s) {
            if (s.tagName === 'text') {
              var t = s.getBoundingClientRect();
              return x >= t.left && x <= t.right && y >= t.top && y <= t.bottom;
            }
            var style = getComputedStyle(s);
            var q = new DOMPoint(x, y).matrixTransform(s.getScreenCTM().inverse());
            return (style.fill !== 'none' && s.isPointInFill(q)) || (style.stroke !== 'none' && s.isPointInStroke(q));
          });
          if (!own) continue;
          ++shown;
          var hits = document.elementsFromPoint(x, y), covered = false;
          for (var i = 0; i < hits.length && !g.contains(hits[i]); ++i) {
            var over = hits[i].closest('g.marker');
            if (hits[i].matches('text.point-label') || (over && kindOf(over) !== kind)) covered = true;
          }
          if (!covered) ++clear;
        }
      if (shown === 0) wrong.push(id + ': ' + name(g) + ' shows nothing');
      else if (clear < 0.3 * shown) wrong.push(id + ': ' + name(g) + ' is ' + Math.round(100 - 100 * clear / shown) + '% covered');
    });
    labels.forEach(function (label, i) {
      var box = label.getBoundingClientRect();
      labels.slice(i + 1).forEach(function (other) {
        if (!apart(box, other.getBoundingClientRect())) wrong.push(id + ': label ' + label.textContent + ' covers label ' + other.textContent);
      });
      markers.forEach(function (g) {
        if (!apart(box, g.getBoundingClientRect())) wrong.push(id + ': label ' + label.textContent + ' covers ' + name(g));
      });
    });
    // Every text inside the drawing, and no two of its tick labels, axis
    // titles and point labels over each other.
    var texts = list(chart.querySelectorAll('text'));
    texts.forEach(function (t) {
      if (!within(t.getBoundingClientRect(), frame)) wrong.push(id + ': text ' + t.textContent + ' runs out of the drawing');
    });
    var free = texts.filter(function (t) { return !t.closest('g.marker'); });
    free.forEach(function (t, i) {
      free.slice(i + 1).forEach(function (u) {
        if (!apart(t.getBoundingClientRect(), u.getBoundingClientRect())) wrong.push(id + ': text ' + t.textContent + ' covers ' + u.textContent);
      });
    });
    var ticks = list(chart.querySelectorAll('.tick-x text, .tick-y text'));
    ticks.forEach(function (t) {
      if (!/^-?[0-9]+(\.[0-9]{1,2})?$/.test(t.textContent)) wrong.push(id + ': tick label ' + t.textContent);
    });
  });
  document.body.setAttribute('data-layout', wrong.length ? wrong.join('; ') : 'ok');
})();
</script>
)js";

// A page whose drawings are measured, made in a scratch folder of its own.
struct MeasuredPage {
  const char* name;
  std::string (*make)(const ScratchDir& dir);
};

// Every page whose drawings are measured, and those where markers meet: T
// and the recommendation on and by portfolio 10, a plan whose limits leave
// one mix (one point, and the recommendation on it), and nine imported
// funds.
const MeasuredPage kCrowdedPages[] = {
    {"sample_run", [](const ScratchDir& dir) { return sample_run_page(dir); }},
    {"sample_record",
     [](const ScratchDir&) { return report::build_report_page(sample_run_report(fixture("sample_run.alocdump"))); }},
    {"five_funds", five_fund_page},
    {"settings", [](const ScratchDir&) { return settings_page(); }},
    {"recommended_T", [](const ScratchDir&) { return tangency_recommended_page(); }},
    {"settings_run", [](const ScratchDir& dir) { return settings_run_page(dir); }},
    {"near_a_portfolio", near_a_portfolio_page},
    {"one_mix", one_mix_page},
    {"nine_funds", nine_fund_page},
};

void PrintTo(const MeasuredPage& page, std::ostream* out) { *out << page.name; }

class ReportChartTruth : public ::testing::TestWithParam<MeasuredPage> {};

TEST_P(ReportChartTruth, EveryMarkerStandsAtItsPointAndShowsAndEveryTextStaysInItsDrawing) {
  ScratchDir dir;
  const std::string page = GetParam().make(dir);
  // On a phone and a desktop, and laid out at the A4 and Letter print
  // widths (see ChartTextIsAtLeastNinePixelsOnAPhoneAndSevenPointsInPrint).
  dir.write("screen.html", with_before_body_end(page, kChartTruthCheck));
  dir.write("print.html", with_before_body_end(as_printed(page), kChartTruthCheck));
  for (const auto& [file, width] :
       {std::pair{"screen.html", "400"}, {"screen.html", "1100"}, {"print.html", "703"}, {"print.html", "725"}}) {
    const Outcome dom = run(dir, browse_script() + " dom " + file + " " + width + " 900");
    if (dom.status == 3) GTEST_SKIP() << "no headless browser installed: " << dom.output;
    ASSERT_EQ(dom.status, 0) << dom.output;
    EXPECT_EQ(layout_verdict(dom.output), "ok") << file << " at " << width << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ReportChartTruth, ::testing::ValuesIn(kCrowdedPages),
                         [](const auto& info) { return std::string(info.param.name); });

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

// Texts that print on one page: a note and a text of the table or chart it
// belongs to, the first found after the note.
constexpr std::pair<const char*, const char*> kPrintedTogether[] = {
    {"Average return, standard deviation and alpha", "TBL: Treasury bills."},
    {"Money-market rate", "Sharpe ratio"},
    {"In T %", "Amount: what the client holds"},
    {"R/R% is the risk as a percentage of the return; the weights", "Optimum portfolio"},
    {"The least and the most of the portfolio", "Maximum"},
    {"Each optimum portfolio with a money-market share", "Money market"},
};

// The sample run with a mix and two models, and the same for a client with
// settings, from the tests' record and from real runs of three, five and
// nine investments with limits, holdings, two prices (one for three), a
// target risk, a mix and two models: at most five pages, six for nine
// investments, on A4 and Letter; each page numbered at its foot, none
// holding only the footer's line, and no table parted from its note or
// chart.
TEST(ReportBrowser, ARunWithAMixAndTwoModelsPrintsOnFivePagesAtMostEachNumbered) {
  if (std::system("command -v pdfinfo > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdfinfo is not installed (poppler-utils; tools/install-packages test installs it)";
  ScratchDir dir;
  const std::tuple<const char*, std::string, int> pages_of[] = {{"sample run", sample_run_page(dir), 5},
                                                                {"settings", settings_page(), 5},
                                                                {"settings run", settings_run_page(dir), 5},
                                                                {"five funds", five_fund_settings_page(dir), 5},
                                                                {"nine funds", nine_fund_page(dir), 6}};
  const std::regex footer_line("^QUORVANT \xC2\xB7 client AB \xC2\xB7 .*$|^\\s*[0-9]+\\s*/\\s*[0-9]+\\s*$",
                               std::regex::ECMAScript | std::regex::multiline);
  for (const auto& [kind, page, most] : pages_of) {
    SCOPED_TRACE(kind);
    for (const char* paper : {"A4", "Letter"}) {
      const std::string name = std::string(paper) + ".html";
      dir.write(name, with_before_body_end(page, "<style>@page { size: " + std::string(paper) + "; }</style>\n"));
      const Outcome pdf = run(dir, browse_script() + " pdf " + name + " " + paper + ".pdf");
      if (pdf.status == 3) GTEST_SKIP() << "no headless browser installed: " << pdf.output;
      ASSERT_EQ(pdf.status, 0) << pdf.output;
      const int pages = pdf_pages(dir, std::string(paper) + ".pdf");
      EXPECT_GE(pages, 1) << paper;
      EXPECT_LE(pages, most) << paper;
      std::vector<std::string> texts;
      for (int p = 1; p <= pages; ++p) {
        const std::string number = std::to_string(p);
        const std::string range = " -f " + number + " -l " + number + " " + paper + ".pdf -";
        // Each page numbered at its foot, "2 / 5", after the footer's line.
        const Outcome layout = run(dir, "pdftotext -layout" + range);
        ASSERT_EQ(layout.status, 0) << layout.output;
        const std::regex foot("(^|\\s)" + number + "\\s*/\\s*" + std::to_string(pages) + "\\s*$");
        std::string last_line = layout.output.substr(0, layout.output.find_last_not_of("\n\f ") + 1);
        last_line = last_line.substr(last_line.find_last_of('\n') + 1);
        EXPECT_TRUE(std::regex_search(last_line, foot)) << paper << " page " << number << ": " << last_line;
        EXPECT_NE(last_line.find("QUORVANT \xC2\xB7 client AB \xC2\xB7 "), std::string::npos) << last_line;
        // Something on it besides the footer's line and the number.
        const Outcome text = run(dir, "pdftotext" + range);
        ASSERT_EQ(text.status, 0) << text.output;
        const std::string rest = std::regex_replace(text.output, footer_line, "");
        EXPECT_NE(rest.find_first_not_of(" \n\f"), std::string::npos) << paper << " page " << number << " holds only the footer";
        texts.push_back(text.output);
      }
      for (const auto& [note, table_text] : kPrintedTogether) {
        for (std::size_t p = 0; p < texts.size(); ++p) {
          const std::size_t at = texts[p].find(note);
          if (at == std::string::npos) continue;
          EXPECT_NE(texts[p].find(table_text, at + std::strlen(note)), std::string::npos)
              << paper << ": \"" << note << "\" on page " << p + 1 << " without \"" << table_text << "\"";
        }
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
