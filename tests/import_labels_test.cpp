// The label column and the order it gives: headers in the languages
// spreadsheets are used in, first columns of bare numbers that stay series,
// dates in every form that turn a file round, and the files whose dates
// cannot be put in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "import/dataz_text.h"
#include "import/return_import.h"
#include "support/csv_rows.h"

namespace qv::import {
namespace {

using testing::csv_of;
using testing::kRising;
using testing::plain;
using testing::refusal_of;
using testing::Rows;
using testing::settings_for;
using testing::ten_years;

class LabelHeaders : public ::testing::TestWithParam<const char*> {};

TEST_P(LabelHeaders, MakeTheFirstColumnOfYearsTheLabels) {
  const ImportedData data = import_returns(csv_of(ten_years(plain, GetParam())), settings_for());
  ASSERT_EQ(data.series.size(), 2u);
  EXPECT_EQ(data.series[0].figures, kRising);
  EXPECT_EQ(data.label_column, 1);
  EXPECT_TRUE(data.labels_are_dates);
  EXPECT_EQ(data.first_label, "2001");
}

// English, German, French, Spanish, Portuguese, Italian and Dutch, in any
// letter case, accented capitals too, with blanks around them.
INSTANTIATE_TEST_SUITE_P(Table, LabelHeaders,
                         ::testing::Values("", "Date", "PERIOD", "year", "Month", "Jahr", " jahr ", "Datum",
                                           "Zeitraum", "Ann\xC3\xA9" "e", "ANN\xC3\x89" "E", "annee", "Mois",
                                           "Fecha", "A\xC3\xB1o", "A\xC3\x91O", "D\xC3\x8D" "A", "Periodo",
                                           "M\xC3\xAA" "s", "Data", "Anno", "Giorno", "Jaar", "maand", "\tTag\t"));

TEST(LabelColumn, TheSummaryNamesItAndSaysWhenItsLabelsAreNoDates) {
  const ImportedData dated = import_returns(csv_of(ten_years(plain, "Jahr")), settings_for());
  EXPECT_EQ(import_summary(dated, false).substr(0, 28), "labels from column 1 \"Jahr\"\n");

  Rows fiscal = ten_years(plain, "Period");
  for (std::size_t r = 1; r < fiscal.size(); ++r) fiscal[r][0] = "FY" + fiscal[r][0];
  const ImportedData worded = import_returns(csv_of(fiscal), settings_for());
  EXPECT_FALSE(worded.labels_are_dates);
  EXPECT_EQ(import_summary(worded, false).substr(0, 85),
            "labels from column 1 \"Period\"\nlabels are not dates: the rows are taken in file order\n");

  Rows unlabelled{{"S&P", "TBL"}};
  for (int k = 1; k <= 10; ++k) unlabelled.push_back({plain(1.25 * k), "0.5"});
  const ImportedData numbered = import_returns(csv_of(unlabelled), settings_for());
  EXPECT_EQ(numbered.label_column, 0);
  EXPECT_EQ(import_summary(numbered, false).substr(0, 4), "S&P ");
}

struct YearColumnCase {
  const char* label;
  const char* header;
  std::vector<std::string> firsts;  // the first column's cells, oldest first
  bool labels;
  std::string refusal = {};  // the message, when the first column is a series too wide for DATAZ
};

void PrintTo(const YearColumnCase& c, std::ostream* os) { *os << c.label; }

class YearColumns : public ::testing::TestWithParam<YearColumnCase> {};

// Bare numbers under a header that is no label word are a series: whole
// dollar prices look the same as years or dates without separators.
// (Taken as returns, such a series would look like prices: the import is
// told to take it anyway.)
TEST_P(YearColumns, AreLabelsOnlyUnderALabelHeaderOrBesideWords) {
  const YearColumnCase& c = GetParam();
  Rows rows = ten_years(plain, c.header);
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r][0] = c.firsts[r - 1];
  ImportSettings settings = settings_for();
  settings.returns_anyway = true;
  if (!c.refusal.empty()) {
    EXPECT_EQ(refusal_of(csv_of(rows), settings), c.refusal);
    return;
  }
  const ImportedData data = import_returns(csv_of(rows), settings);
  EXPECT_EQ(data.label_column, c.labels ? 1 : 0);
  ASSERT_EQ(data.series.size(), c.labels ? 2u : 3u);
  if (!c.labels) {
    EXPECT_EQ(data.series[0].figures.front(), c.firsts.front());
  }
}

std::vector<std::string> years() {
  std::vector<std::string> cells;
  for (int k = 1; k <= 10; ++k) cells.push_back(std::to_string(2000 + k));
  return cells;
}

std::vector<std::string> eight_digit_dates() {
  std::vector<std::string> cells;
  for (int k = 1; k <= 10; ++k) cells.push_back(std::to_string(2000 + k) + "1231");
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Table, YearColumns,
    ::testing::Values(YearColumnCase{"years_under_year", "Year", years(), true},
                      YearColumnCase{"years_under_another_header", "Index", years(), false},
                      YearColumnCase{"eight_digits_under_datum", "Datum", eight_digit_dates(), true},
                      YearColumnCase{"eight_digits_under_another_header", "Close", eight_digit_dates(), false,
                                     "returns.csv:2: column \"Close\" (CLOSE): the return \"20011231\" does not fit "
                                     "5 characters"},
                      YearColumnCase{"iso_dates_under_any_header", "When",
                                     {"2001-12-31", "2002-12-31", "2003-12-31", "2004-12-31", "2005-12-31",
                                      "2006-12-31", "2007-12-31", "2008-12-31", "2009-12-31", "2010-12-31"},
                                     true}),
    [](const ::testing::TestParamInfo<YearColumnCase>& info) { return std::string(info.param.label); });

// Ten years' returns in rows dated by `date`, newest first when `falling`,
// with more rows than the periods need when `extra` is set.
std::string dated_returns(const std::function<std::string(int year)>& date, bool falling, int extra = 0) {
  Rows rows{{"Date", "S&P", "TBL"}};
  for (int k = 1 - extra; k <= 10; ++k) rows.push_back({date(2000 + k), plain(1.25 * k), "0.5"});
  if (falling) std::reverse(rows.begin() + 1, rows.end());
  return csv_of(rows);
}

struct DatedFileCase {
  const char* label;
  std::string csv;
  std::string first, last;
};

void PrintTo(const DatedFileCase& c, std::ostream* os) { *os << c.label; }

class DatedFiles : public ::testing::TestWithParam<DatedFileCase> {};

TEST_P(DatedFiles, AreTakenOldestFirstAndTheNewestPeriodsUsed) {
  const ImportedData data = import_returns(GetParam().csv, settings_for());
  EXPECT_EQ(data.series[0].figures, kRising);
  EXPECT_EQ(data.first_label, GetParam().first);
  EXPECT_EQ(data.last_label, GetParam().last);
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

INSTANTIATE_TEST_SUITE_P(
    Table, DatedFiles,
    ::testing::Values(
        // A yearly sheet running 2024 down to 2013 uses 2015 to 2024.
        DatedFileCase{"years_newest_first",
                      dated_returns([](int y) { return std::to_string(y + 14); }, true, 2), "2015", "2024"},
        DatedFileCase{"us_dates_newest_first",
                      dated_returns([](int y) { return "12/31/" + std::to_string(y); }, true, 3), "12/31/2001",
                      "12/31/2010"},
        DatedFileCase{"german_dates_newest_first",
                      dated_returns([](int y) { return "31.12." + std::to_string(y); }, true), "31.12.2001",
                      "31.12.2010"},
        DatedFileCase{"day_first_dashes_oldest_first",
                      dated_returns([](int y) { return "30-06-" + std::to_string(y); }, false), "30-06-2001",
                      "30-06-2010"},
        DatedFileCase{"year_and_month_newest_first",
                      dated_returns([](int y) { return std::to_string(y) + "/" + two_digits(y % 12 + 1); }, true),
                      "2001/10", "2010/07"},
        // 1 June each year, read either way: both readings fall.
        DatedFileCase{"either_reading_newest_first",
                      dated_returns([](int y) { return "06/01/" + std::to_string(y); }, true), "06/01/2001",
                      "06/01/2010"}),
    [](const ::testing::TestParamInfo<DatedFileCase>& info) { return std::string(info.param.label); });

struct OrderRefusalCase {
  const char* label;
  std::vector<std::string> dates;  // of the ten rows, in file order
  std::string message;
};

void PrintTo(const OrderRefusalCase& c, std::ostream* os) { *os << c.label; }

class OrderRefusals : public ::testing::TestWithParam<OrderRefusalCase> {};

TEST_P(OrderRefusals, NameTheRowsOrAskForIsoDates) {
  Rows rows = ten_years(plain, "Date");
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r][0] = GetParam().dates[r - 1];
  EXPECT_EQ(refusal_of(csv_of(rows), settings_for()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrderRefusals,
    ::testing::Values(
        // Line 1 is the header: the fourth and fifth rows are lines 5 and 6.
        OrderRefusalCase{"out_of_order",
                         {"2001", "2002", "2003", "2005", "2004", "2006", "2007", "2008", "2009", "2010"},
                         "returns.csv:5 and :6: the dates are not in order"},
        OrderRefusalCase{"repeated",
                         {"2010", "2009", "2008", "2007", "2006", "2005", "2004", "2003", "2002", "2002"},
                         "returns.csv:10 and :11: the dates are not in order"},
        // The 1st of each month read day first rises; read month first it falls.
        OrderRefusalCase{"day_and_month_give_different_orders",
                         {"10/01/2023", "09/02/2023", "08/03/2023", "07/04/2023", "06/05/2023", "05/06/2023",
                          "04/07/2023", "03/08/2023", "02/09/2023", "01/10/2023"},
                         "returns.csv: the dates read day first and month first give different orders: "
                         "write them as YYYY-MM-DD"}),
    [](const ::testing::TestParamInfo<OrderRefusalCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qv::import
