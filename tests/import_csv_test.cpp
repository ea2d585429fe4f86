// The CSV as rows of cells: the delimiter chosen from the header row, RFC
// 4180 quoting, line ends, the byte-order mark, and the line every row ends on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "import/csv_table.h"

namespace qv::import {
namespace {

// The label becomes the test's name suffix, so it must be unique in the table and made of letters,
// digits and underscores.
struct DelimiterCase {
  const char* label;
  const char* text;
  char delimiter;
};

void PrintTo(const DelimiterCase& c, std::ostream* os) { *os << c.label; }

class Delimiters : public ::testing::TestWithParam<DelimiterCase> {};

TEST_P(Delimiters, TheOneSplittingTheHeaderIntoMostFields) {
  EXPECT_EQ(detect_delimiter(GetParam().text), GetParam().delimiter);
}

// With "year;A;B" a semicolon gives three fields and a comma one. "a,b;c" gives two either way, so
// the order comma, semicolon, tab decides. When nothing splits the header the answer is a comma.
INSTANTIATE_TEST_SUITE_P(
    Table, Delimiters,
    ::testing::Values(DelimiterCase{"comma", "year,A,B\n1,2,3\n", ','},
                      DelimiterCase{"semicolon", "year;A;B\n1;2,5;3\n", ';'},
                      DelimiterCase{"tab", "year\tA\tB\n1\t2\t3\n", '\t'},
                      // Only the header row counts, not the rows under it.
                      DelimiterCase{"header_only_decides", "year;A;B\n1,2,3,4,5,6\n", ';'},
                      DelimiterCase{"tie_comma_over_semicolon", "a,b;c\n", ','},
                      DelimiterCase{"tie_semicolon_over_tab", "a;b\tc\n", ';'},
                      DelimiterCase{"quoted_comma_is_no_delimiter", "\"a,b\";c;d\n", ';'},
                      DelimiterCase{"byte_order_mark", "\xEF\xBB\xBFyear\tA\tB\n", '\t'},
                      DelimiterCase{"single_column", "A\n1\n", ','}, DelimiterCase{"empty", "", ','}),
    [](const ::testing::TestParamInfo<DelimiterCase>& info) { return std::string(info.param.label); });

// Copies the cells into strings of their own so that a whole row compares in one step. The width
// is asked per row, so a short row gives a shorter vector.
std::vector<std::string> cells(const CsvTable& table, std::size_t row) {
  std::vector<std::string> texts;
  for (std::size_t c = 0; c < table.width(row); ++c) texts.emplace_back(table.cell(row, c));
  return texts;
}

TEST(CsvTable, QuotedFieldsKeepDelimitersQuotesAndLineEnds) {
  const CsvTable table = read_csv("\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\n1,2,3\n");
  ASSERT_EQ(table.row_count(), 2u);
  EXPECT_EQ(cells(table, 0), (std::vector<std::string>{"a,b", "say \"hi\"", "two\nlines"}));
  // The second row starts on the file's third line.
  EXPECT_EQ(table.line(0), 2);
  EXPECT_EQ(table.line(1), 3);
}

TEST(CsvTable, CrLfLfAndLoneCrEndLinesAlike) {
  for (const char* text : {"h,i\r\n1,2\r\n3,4\r\n", "h,i\n1,2\n3,4\n", "h,i\r1,2\r3,4", "h,i\r\n1,2\n3,4"}) {
    const CsvTable table = read_csv(text);
    ASSERT_EQ(table.row_count(), 3u) << text;
    EXPECT_EQ(cells(table, 2), (std::vector<std::string>{"3", "4"})) << text;
    EXPECT_EQ(table.line(2), 3) << text;
  }
}

TEST(CsvTable, BlankRowsAreLeftOutButStillCountAsLines) {
  const CsvTable table = read_csv("\xEF\xBB\xBFh;i\n\n;\n1;2\n ; \n");
  ASSERT_EQ(table.row_count(), 2u);
  EXPECT_EQ(table.delimiter, ';');
  EXPECT_EQ(cells(table, 0), (std::vector<std::string>{"h", "i"})) << "the byte-order mark is not part of the header";
  EXPECT_EQ(table.line(1), 4);
}

TEST(CsvTable, WithTabsAsDelimiterAnEmptyCellStaysACell) {
  // A tab is also a blank, so trimming must not swallow the delimiter: "1\t\t3" is three cells,
  // not two.
  const CsvTable table = read_csv("a\tb\tc\n1\t\t3\n");
  ASSERT_EQ(table.row_count(), 2u);
  EXPECT_EQ(cells(table, 1), (std::vector<std::string>{"1", "", "3"}));
}

TEST(CsvTable, BlanksAroundAnUnquotedCellAreTrimmed) {
  // Trimming stops at quotes: the blanks outside them go, those inside stay, so the last cell is "
  // 2 ".
  const CsvTable table = read_csv("a , b\n 1 ,\" 2 \"\n");
  EXPECT_EQ(cells(table, 0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cells(table, 1), (std::vector<std::string>{"1", " 2 "}));
}

struct SyntaxCase {
  const char* label;
  const char* text;
  int line;
};

void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.label; }

class CsvSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(CsvSyntax, IsRefusedWithTheLine) {
  try {
    read_csv(GetParam().text);
    FAIL() << "parsed";
  } catch (const CsvSyntaxError& e) {
    EXPECT_EQ(e.line(), GetParam().line) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CsvSyntax,
                         ::testing::Values(SyntaxCase{"quote_inside_a_field", "a,b\n1,2\"3\n", 2},
                                           SyntaxCase{"text_after_a_closing_quote", "a,b\n\"1\"x,2\n", 2},
                                           SyntaxCase{"quote_never_closed", "a,b\n1,2\n\"3,4\n5,6\n", 4}),
                         [](const ::testing::TestParamInfo<SyntaxCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace qv::import
