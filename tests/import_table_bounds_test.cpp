// Lines around the table, as brokers and spreadsheets write them: titles
// above the header row (the delimiter decided on the header, not the
// title) and notes below the data are skipped and counted; a note among
// the figures, or a row below them with a figure, is still refused by its
// row.
#include <gtest/gtest.h>

#include <string>

#include "import/dataz_text.h"
#include "import/header_row.h"
#include "import/return_import.h"
#include "support/csv_rows.h"

namespace qv::import {
namespace {

using testing::csv_of;
using testing::plain;
using testing::refusal_of;
using testing::Rows;
using testing::settings_for;
using testing::ten_years;

const std::string kTable = csv_of(ten_years(plain, "Date"));

struct BoundsCase {
  const char* label;
  std::string above, below;  // lines before the header and after the data
  int skipped_above, skipped_below;
  const char* summary_line;  // the summary's line that says so, or ""
};

TEST(TableBounds, TitlesAboveAndNotesBelowAreSkippedAndCounted) {
  const BoundsCase cases[] = {
      {"none", "", "", 0, 0, ""},
      {"blank_lines_only_above", "\n\n", "", 0, 0, ""},
      {"broker_title_and_blank", "Account 1234 \xE2\x80\x93 Monthly statement\n\n", "", 2, 0,
       "skipped 2 lines above the header\n"},
      // A title of two cells split by semicolons: its delimiter is not the
      // table's, and it is followed by no figures.
      {"title_with_semicolons", "Konto 1234; Monatsauszug\n", "", 1, 0, "skipped 1 line above the header\n"},
      {"note_below", "", "Prices are indicative\n", 0, 1, "skipped 1 line below the data\n"},
      {"both", "Account 1234\n\n", "\n\"Past performance, as always, is no guide\"\nPrices are indicative\n", 2, 3,
       "skipped 2 lines above the header and 3 below the data\n"},
  };
  for (const BoundsCase& c : cases) {
    const ImportedData data = import_returns(c.above + kTable + c.below, settings_for());
    EXPECT_EQ(data.skipped_above, c.skipped_above) << c.label;
    EXPECT_EQ(data.skipped_below, c.skipped_below) << c.label;
    EXPECT_EQ(data.first_label, "2001") << c.label;
    EXPECT_EQ(data.last_label, "2010") << c.label;
    ASSERT_EQ(data.series.size(), 2u) << c.label;
    EXPECT_EQ(data.series[0].figures.back(), "12.50") << c.label;
    const std::string summary = import_summary(data, false);
    if (*c.summary_line == '\0') {
      EXPECT_EQ(summary.find("skipped"), std::string::npos) << c.label;
    } else {
      EXPECT_EQ(summary.substr(0, summary.find('\n') + 1), c.summary_line) << c.label;
    }
  }
}

TEST(TableBounds, MessagesNameTheLinesOfTheFile) {
  Rows rows = ten_years(plain, "Date");
  rows[3][1] = "n/a";
  EXPECT_EQ(refusal_of("Statement\n\n" + csv_of(rows), settings_for()),
            "returns.csv:6: column \"S&P\": \"n/a\" is not a number");
}

TEST(TableBounds, ANoteAmongTheFiguresIsRefusedByItsRow) {
  Rows rows = ten_years(plain, "Date");
  rows.insert(rows.begin() + 6, {"Prices are indicative"});
  EXPECT_EQ(refusal_of(csv_of(rows), settings_for()), "returns.csv:7: \"Prices are indicative\" is not a date");
}

// A row below the data that holds a figure is no note to drop unsaid.
TEST(TableBounds, ARowBelowTheDataWithAFigureIsRead) {
  EXPECT_EQ(refusal_of(kTable + "Fees,0.5\n", settings_for()), "returns.csv:12: \"Fees\" is not a date");
}

// The header's own cells decide the delimiter, and with no row that can be
// the header the first line is, as it always was.
TEST(TableBounds, TheHeaderIsTheFirstRowThatNamesColumnsAboveFigures) {
  const HeaderLine title = find_header_line("Konto; 1234\n\nDate,A,B\n2001,1,2\n");
  EXPECT_EQ(title.line, 3);
  EXPECT_EQ(title.delimiter, ',');
  EXPECT_EQ(title.skipped, 2);
  EXPECT_EQ(title.offset, 13u);
  const HeaderLine plain_file = find_header_line("\xEF\xBB\xBF" "Jahr;A;B\n2001;1,5;2\n");
  EXPECT_EQ(plain_file.line, 1);
  EXPECT_EQ(plain_file.delimiter, ';');
  EXPECT_EQ(plain_file.offset, 0u);
  // Old history may hold a label alone under the header.
  EXPECT_EQ(find_header_line("Date,A,B\n1999,,\n2001,1,2\n").line, 1);
  // No header anywhere: the first line, with the first row's delimiter.
  const HeaderLine none = find_header_line("a;b\nc;d\n");
  EXPECT_EQ(none.line, 1);
  EXPECT_EQ(none.delimiter, ';');
  EXPECT_EQ(none.skipped, 0);
}

}  // namespace
}  // namespace qv::import
