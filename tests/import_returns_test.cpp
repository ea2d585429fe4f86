// A CSV's series turned into DATAZ's ten periods: the dialects spreadsheets
// and broker downloads write, and the data that cannot be imported, each
// refused with a message that names its place.
#include <gtest/gtest.h>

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

// One row of the dialect table: the CSV text and the two settings that vary go into
// import_returns, and the labels and the market's figures must come out. The test body sets the
// file name itself and leaves the remaining settings at their defaults.
struct DialectCase {
  std::string label;
  std::string csv;
  FigureKind kind = FigureKind::percent;
  int per = 1;
  std::string first, last;           // labels of the oldest and newest periods
  // Compared as text, so the number of decimals counts as well as the value: "25.00" and "-20.0"
  // both fill five characters.
  std::vector<std::string> market;   // the S&P's ten figures
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialectCase. A failure then prints the label instead of the struct's raw contents.
void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.label; }

// The cases mostly start from ten_years(plain), whose market column reads back as kRising, and
// change how the same figures are written. A new spelling of the same data can therefore reuse
// kRising and the labels 2001 and 2010.
std::vector<DialectCase> dialect_cases() {
  std::vector<DialectCase> cases;
  const std::string comma = csv_of(ten_years(plain));
  cases.push_back({"comma", comma, FigureKind::percent, 1, "2001", "2010", kRising});
  std::string decimal_comma = csv_of(ten_years([](double v) {
                                       std::string text = plain(v);
                                       // Needs a point in the text: with none, find gives npos and
                                       // the index runs past the string. plain writes 1.25 as
                                       // "1.2500", which becomes "1,2500"; the semicolon delimiter
                                       // keeps that comma from splitting the cell.
                                       text[text.find('.')] = ',';
                                       return text;
                                     }),
                                     ";");
  cases.push_back({"semicolon_decimal_comma", decimal_comma, FigureKind::percent, 1, "2001", "2010", kRising});
  cases.push_back({"tab", csv_of(ten_years(plain), "\t"), FigureKind::percent, 1, "2001", "2010", kRising});
  Rows quoted = ten_years([](double v) { return "\"" + plain(v) + "\""; }, "\"Year\"");
  // The spaces lie inside the quotes, so removing the quotes is not enough: the header must also
  // be trimmed before it can match S&P.
  quoted[0] = {"\"Year\"", "\" S&P \"", "\"TBL\""};
  cases.push_back({"quoted_headers_and_cells", csv_of(quoted), FigureKind::percent, 1, "2001", "2010", kRising});
  // The three bytes of the mark stand before the first header, and each row ends in CRLF, so
  // neither may stick to the first or the last cell of a row.
  cases.push_back({"byte_order_mark_and_crlf", "\xEF\xBB\xBF" + csv_of(ten_years(plain), ",", "\r\n"),
                   FigureKind::percent, 1, "2001", "2010", kRising});
  cases.push_back({"percent_signs", csv_of(ten_years([](double v) { return plain(v) + "%"; })), FigureKind::percent, 1,
                   "2001", "2010", kRising});
  // 1.25 becomes "1250.000000E-03": the exponent has to be applied to get the figure back.
  cases.push_back({"exponents", csv_of(ten_years([](double v) { return std::to_string(v * 1000) + "E-03"; })),
                   FigureKind::percent, 1, "2001", "2010", kRising});
  // to_string keeps six decimals, enough for these figures: 1.25 percent is written "0.012500",
  // with nothing lost.
  cases.push_back({"fractions", csv_of(ten_years([](double v) { return std::to_string(v / 100); })),
                   FigureKind::fractions, 1, "2001", "2010", kRising});
  // A cell with its percent sign is a percentage whatever the option says.
  cases.push_back({"fractions_with_percent_signs", csv_of(ten_years([](double v) { return plain(v) + "%"; })),
                   FigureKind::fractions, 1, "2001", "2010", kRising});

  // Prices that go from 100 to 125 and back: +25 percent, then -20.
  Rows prices{{"date", "S&P", "TBL"}};
  // Eleven prices make ten returns. The row of 2000 is only the base of the first one, so the
  // oldest period is labelled 2001.
  for (int k = 0; k <= 10; ++k) prices.push_back({std::to_string(2000 + k), k % 2 ? "125" : "100", "50"});
  // The minus sign takes one of the five characters, which leaves -20 percent a single decimal
  // while +25 keeps two.
  const std::vector<std::string> swings{"25.00", "-20.0", "25.00", "-20.0", "25.00",
                                        "-20.0", "25.00", "-20.0", "25.00", "-20.0"};
  cases.push_back({"prices", csv_of(prices), FigureKind::prices, 1, "2001", "2010", swings});

  // 125 months of 1 percent: the five oldest do not make a year and are
  // not read (they are not even numbers); each year is 1.01^12 - 1 = 12.6825...
  Rows months{{"month", "S&P", "TBL"}};
  // 125 rows are 5 left over plus 10 × 12. The years are counted back from the newest row, so the
  // remainder falls at the old end.
  for (int m = 0; m < 125; ++m) {
    // m = 0 gives 2000-08, m = 5 gives 2001-01 and m = 124 gives 2010-12, so the twelve-row groups
    // match calendar years and a period bears the label of its last month.
    const int year = 2000 + (m + 7) / 12, month = (m + 7) % 12 + 1;
    const std::string label = std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month);
    // The first five rows hold a word and an empty cell, either of which would be refused if it
    // were read.
    months.push_back({label, m < 5 ? "n/a" : "1", m < 5 ? "" : "0.1"});
  }
  cases.push_back({"per_12", csv_of(months), FigureKind::percent, 12, "2001-12", "2010-12",
                   std::vector<std::string>(10, "12.68")});

  // 121 monthly prices that rise by half every December: 50 percent a year.
  Rows monthly_prices{{"month", "S&P", "TBL"}};
  double price = 100;
  // m = 0 is 2000-12, the base price; the 120 rows after it end at 2010-12, so each year's return
  // runs from one December to the next.
  for (int m = 0; m <= 120; ++m) {
    const int year = 2000 + (m + 11) / 12, month = (m + 11) % 12 + 1;
    // The base row is a December too, and m > 0 keeps it at 100. The price is then 150 at 2001-12
    // and 225 at 2002-12.
    if (m > 0 && month == 12) price *= 1.5;
    monthly_prices.push_back({std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month),
                              std::to_string(price), "10"});
  }
  cases.push_back({"prices_per_12", csv_of(monthly_prices), FigureKind::prices, 12, "2001-12", "2010-12",
                   std::vector<std::string>(10, "50.00")});

  // A broker's download: dates newest first, taken oldest first.
  Rows newest_first{{"Date", "S&P", "TBL"}};
  // The figure follows the year, 12.5 for 2010 down to 1.25 for 2001, so kRising comes out only if
  // the rows are turned round together with their labels.
  for (int k = 10; k >= 1; --k) newest_first.push_back({std::to_string(2000 + k) + "-12-31", plain(1.25 * k), "0.5"});
  cases.push_back({"dates_newest_first", csv_of(newest_first), FigureKind::percent, 1, "2001-12-31", "2010-12-31",
                   kRising});
  Rows oldest_first{{"Date", "S&P", "TBL"}};
  // The same rows already in order: a reader that reversed every dated file would pass the case
  // above and fail here.
  for (int k = 1; k <= 10; ++k) oldest_first.push_back({std::to_string(2000 + k) + "-12-31", plain(1.25 * k), "0.5"});
  cases.push_back({"dates_oldest_first", csv_of(oldest_first), FigureKind::percent, 1, "2001-12-31", "2010-12-31",
                   kRising});
  // Labels of another form stay in file order, even when they fall.
  Rows other_labels{{"period", "S&P", "TBL"}};
  // The figures rise down the file while the years fall: FY2010 has 1.25 and FY2001 has 12.5.
  // Sorting by the year in the label would reverse both.
  for (int k = 10; k >= 1; --k) other_labels.push_back({"FY" + std::to_string(2000 + k), plain(1.25 * (11 - k)), "0.5"});
  cases.push_back({"other_labels_in_file_order", csv_of(other_labels), FigureKind::percent, 1, "FY2010", "FY2001",
                   kRising});

  // No label column: twelve rows, the newest ten periods are rows 3 to 12.
  Rows unlabelled{{"S&P", "TBL"}, {"99", "1"}, {"99", "1"}};
  for (int k = 1; k <= 10; ++k) unlabelled.push_back({plain(1.25 * k), "0.5"});
  cases.push_back({"no_label_column", csv_of(unlabelled), FigureKind::percent, 1, "3", "12", kRising});
  // A first column that holds words is the labels, whatever its header.
  Rows worded = ten_years(plain, "When");
  // Starts at 1 to leave the header alone. "Y2001" cannot be read as a number, so the column
  // cannot pass for a series.
  for (std::size_t r = 1; r < worded.size(); ++r) worded[r][0] = "Y" + worded[r][0];
  cases.push_back({"worded_first_column", csv_of(worded), FigureKind::percent, 1, "Y2001", "Y2010", kRising});
  return cases;
}

class Dialects : public ::testing::TestWithParam<DialectCase> {};

// The market's figures are compared in full; for the bills, just the presence and the name of the
// series are checked.
TEST_P(Dialects, GiveTheTenPeriodsOldestFirst) {
  const DialectCase& c = GetParam();
  ImportSettings settings;
  settings.file = "returns.csv";
  settings.kind = c.kind;
  settings.per = c.per;
  const ImportedData data = import_returns(c.csv, settings);
  // ASSERT, not EXPECT, because the lines below index both series.
  ASSERT_EQ(data.series.size(), 2u);
  // Names are padded with spaces to five characters, so the padding is part of the expected text.
  EXPECT_EQ(data.series[0].name, "S&P  ");
  EXPECT_EQ(data.series[1].name, "TBL  ");
  EXPECT_EQ(data.series[0].figures, c.market);
  EXPECT_EQ(data.first_label, c.first);
  EXPECT_EQ(data.last_label, c.last);
}

// The label becomes part of the test's name, so GoogleTest needs it unique, not empty, and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Dialects, ::testing::ValuesIn(dialect_cases()),
                         [](const ::testing::TestParamInfo<DialectCase>& info) { return info.param.label; });

TEST(ImportedSeries, KeepTheFileColumnOrderWithTheirMeansAndColumns) {
  Rows rows = ten_years(plain);
  rows[0] = {"year", "Small Cap", "S&P", "TBL"};
  // Puts the new column between the labels and the S&P. Odd rows get -3 and even rows 4, five of
  // each, which gives the mean checked below.
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r].insert(rows[r].begin() + 1, r % 2 ? "-3" : "4");
  const ImportedData data = import_returns(csv_of(rows), settings_for());
  ASSERT_EQ(data.series.size(), 3u);
  EXPECT_EQ(data.series[0].name, "SMALL");
  EXPECT_EQ(data.series[0].header, "Small Cap");
  // Columns count from 1 and the labels are column 1, so the first series is column 2.
  EXPECT_EQ(data.series[0].column, 2);
  // (5 * -3 + 5 * 4) / 10 and 1.25 * (1 + ... + 10) / 10, by hand.
  EXPECT_DOUBLE_EQ(data.series[0].mean, 0.5);
  EXPECT_DOUBLE_EQ(data.series[1].mean, 6.875);
  // The widest figures, such as "-3.00" and "12.50", fill exactly five characters, so none has to
  // give up a decimal.
  EXPECT_EQ(data.rounded, 0);
}

TEST(ImportedSeries, MarketAndBillsOptionsRenameTheirColumns) {
  Rows rows = ten_years(plain);
  rows[0] = {"year", "sp500", "Bons du Tr\xC3\xA9sor"};
  ImportSettings settings = settings_for();
  settings.market = "SP500";  // headers match whatever their letter case
  // The accented letter has the same bytes here as in the header; the letters that differ in case
  // are plain ASCII.
  settings.bills = "bons du tr\xC3\xA9sor";  // and as the file writes them
  const ImportedData data = import_returns(csv_of(rows), settings);
  ASSERT_EQ(data.series.size(), 2u);
  EXPECT_EQ(data.series[0].name, "S&P  ");
  EXPECT_EQ(data.series[0].header, "sp500");
  EXPECT_EQ(data.series[1].name, "TBL  ");
}

TEST(ImportedSeries, NamesAreTrimmedUpperCasedPrintableAndFiveCharactersLong) {
  Rows rows = ten_years(plain);
  // The bar separates fields in a DATAZ record, so it must not survive in a name. The quotes
  // around the last header keep its comma from starting another column.
  rows[0] = {"year", "S&P", "TBL", "  gov|t\xC3\xA9 ", "x", "\"Bonds, long\""};
  for (std::size_t r = 1; r < rows.size(); ++r) rows[r].insert(rows[r].end(), {"1", "2", "3"});
  const ImportedData data = import_returns(csv_of(rows), settings_for());
  ASSERT_EQ(data.series.size(), 5u);
  EXPECT_EQ(data.series[2].name, "GOVTE") << "an accented letter keeps its base letter";
  EXPECT_EQ(data.series[3].name, "X    ");
  EXPECT_EQ(data.series[4].name, "BONDS");
}

TEST(DatazText, HoldsTheCountTheTitleAndOneRecordPerSeries) {
  Rows rows = ten_years(plain);
  // "-10.78" takes six characters and a figure has five, so it is written "-10.8" and is the one
  // counted in data.rounded.
  rows[1][1] = "-10.78";  // cut to one decimal
  const ImportedData data = import_returns(csv_of(rows), settings_for("data/my returns.csv"));
  EXPECT_EQ(data.rounded, 1);
  // The title takes its name from this argument, not from the settings' path, and drops the bar
  // and the control character, which would otherwise land inside a record.
  EXPECT_EQ(dataz_text(data, "my|returns\x01.csv"),
            "2|IMPORTED FROM myreturns.csv, 2001 TO 2010|\r\n"
            "S&P  |-10.8|2.50|3.75|5.00|6.25|7.50|8.75|10.00|11.25|12.50|0|\r\n"
            "TBL  |0.50|0.50|0.50|0.50|0.50|0.50|0.50|0.50|0.50|0.50|0|\r\n");
  // The S&P's mean is (68.75 - 1.25 - 10.78) / 10 = 5.672, shown as 5.67.
  EXPECT_EQ(import_summary(data, true),
            "labels from column 1 \"year\"\n"
            "S&P    mean    5.67  from column 2 \"S&P\"\n"
            "TBL    mean    0.50  from column 3 \"TBL\"\n"
            "Wrote DATAZ: 2 series, periods 2001 to 2010, 1 figure rounded to fewer than two decimals "
            "(the old one is DATAZ.bak)\n");
}

// A return of one row is written as the cell's own decimal rounded, halves
// away from zero, never through a growth factor: 1 + 0.125 / 100 is a step
// off in binary, and 0.125 would come out 0.12; the double nearest 0.015
// lies below it and alone would give 0.01.
TEST(DatazText, OneRowsReturnIsTheCellRounded) {
  struct Row {
    FigureKind kind;
    // Paired by index: cells[k] goes into the CSV and figures[k] is the text expected for it.
    std::vector<std::string> cells, figures;
  };
  const Row rows[] = {
      {FigureKind::percent,
       {"0.015", "0.125", "0.375", "-0.015", "1.005", "2.675", "12.125", "0.625", "3.375", "-0.005"},
       {"0.02", "0.13", "0.38", "-0.02", "1.01", "2.68", "12.13", "0.63", "3.38", "-0.01"}},
      {FigureKind::fractions,
       // 0.00035 × 100 and 0.00195 × 100 in doubles fall below 0.035 and 0.195.
       {"0.00015", "0.00125", "0.00375", "-0.00015", "0.01005", "0.02675", "0.12125", "0.00035", "0.00195",
        "-0.00005"},
       {"0.02", "0.13", "0.38", "-0.02", "1.01", "2.68", "12.13", "0.04", "0.20", "-0.01"}},
  };
  for (const Row& row : rows) {
    Rows csv{{"year", "S&P", "TBL"}};
    // Bills of 1 percent a year, in the row's own kind of figure.
    const std::string bills = row.kind == FigureKind::fractions ? "0.01" : "1";
    for (std::size_t k = 0; k < row.cells.size(); ++k) csv.push_back({std::to_string(2001 + k), row.cells[k], bills});
    ImportSettings settings = settings_for();
    settings.kind = row.kind;
    const ImportedData data = import_returns(csv_of(csv), settings);
    std::string line = "S&P  |";
    for (const std::string& figure : row.figures) line += figure + "|";
    // The line break in front and the closing "0|" behind tie the match to one whole record, so a
    // figure with an extra digit cannot slip through as a partial match.
    EXPECT_NE(dataz_text(data, "returns.csv").find("\r\n" + line + "0|\r\n"), std::string::npos)
        << dataz_text(data, "returns.csv");
  }
}

TEST(DatazText, TheFirstLineIsCutToTheReadersLimit) {
  const ImportedData data = import_returns(csv_of(ten_years(plain)), settings_for());
  const std::string text = dataz_text(data, std::string(300, 'f'));
  const std::string first = text.substr(0, text.find("\r\n"));
  // The limit counts the characters before the CRLF. The long name gives way, while the closing
  // bar, checked below, is kept.
  EXPECT_EQ(first.size(), kMaxDatazLine);
  EXPECT_EQ(first.substr(0, 16), "2|IMPORTED FROM ");
  EXPECT_EQ(first.back(), '|');
}

// One refused import and its complete message. Cases that need other settings are built as a named
// variable, changed, and then added.
struct RefusalCase {
  std::string label;
  std::string csv;
  std::string message;
  ImportSettings settings = settings_for();
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

std::vector<RefusalCase> refusal_cases() {
  std::vector<RefusalCase> cases;
  Rows nine = ten_years(plain);
  // Index 0 is the header, so this removes the oldest period and leaves nine.
  nine.erase(nine.begin() + 1);
  cases.push_back({"too_few_periods", csv_of(nine), "returns.csv: holds 9 rows; 10 are needed"});
  RefusalCase months{"too_few_years", csv_of(ten_years(plain)), "returns.csv: holds 10 rows; --per 12 needs 120"};
  months.settings.per = 12;
  cases.push_back(months);
  // Ten prices give nine returns.
  RefusalCase prices{"too_few_prices", csv_of(ten_years(plain)), "returns.csv: holds 10 rows; --prices needs 11"};
  prices.settings.kind = FigureKind::prices;
  cases.push_back(prices);

  Rows gap = ten_years(plain);
  gap[4][2] = "";
  cases.push_back({"missing_cell", csv_of(gap), "returns.csv:5: column \"TBL\": the cell is empty"});
  Rows short_row = ten_years(plain);
  // The row ends one cell early, and the missing cell is reported just like an empty one.
  short_row[6].pop_back();
  cases.push_back({"short_row", csv_of(short_row), "returns.csv:7: column \"TBL\": the cell is empty"});
  Rows word = ten_years(plain);
  word[0].push_back("Small");
  // The header "Small" differs from its series name, so the message gives both; for "TBL" above
  // the header alone is enough.
  for (std::size_t r = 1; r < word.size(); ++r) word[r].push_back(r == 3 ? "n/a" : "1");
  cases.push_back({"not_a_number", csv_of(word), "returns.csv:4: column \"Small\" (SMALL): \"n/a\" is not a number"});
  Rows collision = ten_years(plain);
  collision[0].push_back("SMALLCAP");
  collision[0].push_back("SmallCo");
  for (std::size_t r = 1; r < collision.size(); ++r) collision[r].insert(collision[r].end(), {"1", "2"});
  cases.push_back({"name_collision", csv_of(collision),
                   "returns.csv: columns \"SMALLCAP\" and \"SmallCo\" both become \"SMALL\": rename one"});
  Rows no_market = ten_years(plain);
  no_market[0][1] = "Stocks";
  cases.push_back({"no_market_column", csv_of(no_market),
                   "returns.csv: no column named \"S&P\"; the columns are: year, Stocks, TBL; name one with --market COLUMN"});
  Rows no_bills = ten_years(plain);
  no_bills[0][2] = "Cash";
  cases.push_back({"no_bills_column", csv_of(no_bills),
                   "returns.csv: no column named \"TBL\"; the columns are: year, S&P, Cash; name one with --bills COLUMN"});
  RefusalCase named{"market_option_names_no_column", csv_of(ten_years(plain)),
                    "returns.csv: no column named \"SP500\"; the columns are: year, S&P, TBL"};
  // With the option given, the message no longer ends with the advice to use --market, unlike the
  // case without it.
  named.settings.market = "SP500";
  cases.push_back(named);
  RefusalCase label_as_market{"market_option_names_the_labels", csv_of(ten_years(plain)),
                              "returns.csv: column \"year\" holds the labels, not a series: --market names a series column"};
  // This column exists, so the refusal is about its role and not about a missing name.
  label_as_market.settings.market = "year";
  cases.push_back(label_as_market);
  Rows wide = ten_years(plain);
  wide[8][1] = "123456";
  cases.push_back({"figure_too_wide", csv_of(wide),
                   "returns.csv:9: column \"S&P\": the return \"123456\" does not fit 5 characters; the figures look like prices, not returns: add --prices, or --returns-anyway to import them as they are"});
  // A rise beyond a double's range is no figure at all.
  Rows soaring = ten_years(plain);
  soaring.push_back({"2011", "1e300", "1"});
  soaring[10][1] = "1e-300";
  RefusalCase beyond{"return_beyond_a_double", csv_of(soaring),
                     "returns.csv:12: column \"S&P\": the return is beyond any number"};
  beyond.settings.kind = FigureKind::prices;
  cases.push_back(beyond);
  Rows unnamed = ten_years(plain);
  unnamed[0][2] = " \xE2\x82\xAC ";  // a euro sign, no letter
  cases.push_back({"column_without_a_name", csv_of(unnamed), "returns.csv: column 3 has no name"});
  Rows unnamed_last = ten_years(plain);
  unnamed_last[0].push_back("");
  cases.push_back({"trailing_empty_header", csv_of(unnamed_last), "returns.csv: column 4 has no name"});
  cases.push_back({"labels_only", "year\n2001\n", "returns.csv: holds no series: the first row names no column of figures"});
  cases.push_back({"empty_file", "", "returns.csv: holds no rows"});
  // The quote comes after the cell has begun without one, so it neither opens nor closes a quoted
  // cell.
  cases.push_back({"stray_quote", "year,S&P,TBL\n2001,1\"2,3\n", "returns.csv:2: a quote out of place"});
  Rows zero_price = ten_years(plain);
  // An eleventh row is needed, or the file would be refused for too few prices before showing
  // anything about the zero.
  zero_price.push_back({"2011", "0", "1"});
  RefusalCase zero{"price_of_zero", csv_of(zero_price), "returns.csv:12: column \"S&P\": the price \"0\" is not above zero"};
  zero.settings.kind = FigureKind::prices;
  cases.push_back(zero);
  RefusalCase percent_price{"percentage_as_price", csv_of(ten_years([](double v) { return plain(v) + "%"; })),
                            "returns.csv:2: column \"S&P\": \"1.2500%\" is a percentage, not a price"};
  percent_price.csv += "2011,5%,1\n";
  percent_price.settings.kind = FigureKind::prices;
  cases.push_back(percent_price);
  return cases;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// Compares the whole message, so a changed word, line number or column name fails the case.
TEST_P(Refusals, NameWhatIsWrongAndWhere) {
  EXPECT_EQ(refusal_of(GetParam().csv, GetParam().settings), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, Refusals, ::testing::ValuesIn(refusal_cases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.label; });

// A plain TEST may share the name: the table's cases run under the prefix "Table/", and this one
// uses neither the fixture nor a parameter.
TEST(Refusals, CellsOutsideTheTenPeriodsAreNotRead) {
  Rows rows = ten_years(plain);
  rows.insert(rows.begin() + 1, {"2000", "n/a", ""});
  // Inserted at the same place as the row before it, so 1999 ends up above 2000 and the years
  // still rise. The unreadable cells in both rows would cause a refusal if they were read.
  rows.insert(rows.begin() + 1, {"1999", "", "--"});
  const ImportedData data = import_returns(csv_of(rows), settings_for());
  EXPECT_EQ(data.series[0].figures, kRising);
  EXPECT_EQ(data.first_label, "2001");
}

}  // namespace
}  // namespace qv::import
