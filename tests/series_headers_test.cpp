// The fund's own name: DATAZ.names taken only when it belongs to the DATAZ
// beside it, and the page's row headings and legends naming each series by
// its header beside its short name, escaped; the chart labels, the column
// headings and a page without headers as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_page.h"
#include "stats/return_data.h"
#include "stats/series_headers.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

stats::ReturnRecords records_of(const std::vector<std::string>& names) {
  stats::ReturnRecords records;
  for (const std::string& name : names) records.lines.push_back(name + "|1|2|3|4|5|6|7|8|9|10|0|");
  return records;
}

TEST(SeriesHeaders, AreTakenOnlyWhenEveryNameIsOneOfDatazs) {
  const stats::ReturnRecords records = records_of({"S&P  ", "TBL  ", "GROWT", "SMALL"});
  const std::string file = "\"S&P  \",DAX TR\r\n\"TBL  \",3M Bill\r\nGROWT,\"Growth Fund, A\"\r\n";
  EXPECT_EQ(stats::take_series_headers(file, records),
            (std::vector<SeriesHeader>{{"S&P  ", "DAX TR"}, {"TBL  ", "3M Bill"}, {"GROWT", "Growth Fund, A"}}));
  // A name written without its blanks is the same name.
  EXPECT_EQ(stats::take_series_headers("TBL,Bills\n", records), (std::vector<SeriesHeader>{{"TBL  ", "Bills"}}));
  struct Case {
    const char* label;
    std::string file;
  };
  for (const Case& c : {Case{"a name DATAZ does not hold", file + "GOLD ,Gold\r\n"},
                        Case{"a name of six characters", "GROWTH,Growth Fund\r\n"},
                        Case{"three fields", "GROWT,Growth,Fund\r\n"},
                        Case{"no header", "GROWT,\r\n"},
                        Case{"not UTF-8", "GROWT,Wachstum \x80\r\n"},
                        Case{"a quote out of place", "GROWT,Gro\"wth\r\n"}})
    EXPECT_EQ(stats::take_series_headers(c.file, records), std::vector<SeriesHeader>{}) << c.label;
}

// The sample run's page with headers for three of its series and a header
// that means something to HTML.
class HeadedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    run = sample_run_report(fixture("sample_run.alocdump"));
    plain_page = report::build_report_page(run);
    run.series_headers = {{"SMALL", "Small Caps <b>&\"x\""}, {"GOVT ", "Govt"},  // the same name again
                          {"S&P  ", "DAX TR"}, {"TBL  ", "3M \xC3\x9C" "bersee Bill"}};
    page = report::build_report_page(run);
  }
  report::RunReport run;
  std::string plain_page, page;
};

TEST_F(HeadedPage, RowHeadingsAndLegendsShowTheHeaderBesideTheShortName) {
  const std::string small = "SMALL &#183; Small Caps &lt;b&gt;&amp;&quot;x&quot;";
  const auto statistics = table_rows(element_with_id(page, "statistics-table", "table"));
  ASSERT_GE(statistics.size(), 7u);
  EXPECT_EQ(statistics[1][0], small);
  EXPECT_EQ(statistics[2][0], "GOVT") << "a header that only repeats the name is not shown";
  EXPECT_EQ(statistics[5][0], "S&amp;P &#183; DAX TR");
  EXPECT_EQ(statistics[6][0], "TBL &#183; 3M \xC3\x9C" "bersee Bill");

  const auto portfolios = table_rows(element_with_id(page, "portfolios-table", "table"));
  bool row_found = false;
  for (const auto& row : portfolios) row_found = row_found || text_of(row[0]).find(small) != std::string::npos;
  EXPECT_TRUE(row_found) << "the weights' row of SMALL";
  EXPECT_NE(page.find(small + "</li>"), std::string::npos) << "the weights' legend";

  // The covariance matrix: rows headed, columns short.
  const auto covariance = table_rows(element_with_id(page, "covariance-table", "table"));
  EXPECT_EQ(covariance[0][1], "SMALL");
  EXPECT_EQ(covariance[1][0], small);
}

TEST_F(HeadedPage, ChartLabelsKeepTheShortNamesAndNoHeaderIsLeftUnescaped) {
  for (const std::string& drawing : chart_drawings(page)) EXPECT_EQ(drawing.find("Small Caps"), std::string::npos);
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
  // Every difference from the page without headers is a heading that grew.
  std::string without = page;
  for (const std::string& added : {std::string(" &#183; Small Caps &lt;b&gt;&amp;&quot;x&quot;"),
                                   std::string(" &#183; DAX TR"), std::string(" &#183; 3M \xC3\x9C" "bersee Bill")})
    for (std::size_t at; (at = without.find(added)) != std::string::npos;) without.erase(at, added.size());
  EXPECT_EQ(without, plain_page);
}

}  // namespace
}  // namespace qv::testing
