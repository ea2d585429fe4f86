// The figures of a CSV's cells as spreadsheets write them, and the
// 5-character figures DATAZ holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "import/cell_figure.h"
#include "import/nearest_decimal.h"

namespace qv::import {
namespace {

// One cell's text, the decimal rule of its file and what reading it must give. Where value is none
// the cell must be refused, and percent_sign is then not compared, so its false in those rows
// carries no meaning.
struct CellCase {
  const char* cell;
  bool decimal_comma;
  std::optional<double> value;  // none: not a number
  bool percent_sign;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CellCase. The quotes make blanks at the ends of a cell visible in a failure, and the suffix
// tells apart rows that differ only in their decimal rule.
void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.cell << '"' << (c.decimal_comma ? " (comma)" : ""); }

// Two tables below are run through this fixture, Table and Thousands, so a change to its test
// touches both.
class CellFigures : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellFigures, ReadAsSpreadsheetsWriteThem) {
  const CellCase& c = GetParam();
  const std::optional<CellFigure> figure = read_cell_figure(c.cell, c.decimal_comma);
  // Must stop the test on a mismatch: past this point either both optionals hold a value or
  // neither does, which is what makes reading *c.value valid further down.
  ASSERT_EQ(figure.has_value(), c.value.has_value());
  if (!figure) return;
  // Compared exactly, with no tolerance: the cell has to give the same double as the literal in
  // the table. A percent sign does not scale the value: "12.5%" gives 12.5 with the flag set, not
  // 0.125.
  EXPECT_EQ(figure->value, *c.value);
  EXPECT_EQ(figure->percent_sign, c.percent_sign);
}

// Several refused rows are texts that strtod would take: "inf", "nan" and "0x10" in full, and
// "1e999" as an overflow to infinity. A reader built on strtod alone would fail here.
INSTANTIATE_TEST_SUITE_P(
    Table, CellFigures,
    ::testing::Values(CellCase{"12.5", false, 12.5, false}, CellCase{"-3.2", false, -3.2, false},
                      CellCase{"+4", false, 4.0, false}, CellCase{"1.25E+01", false, 12.5, false},
                      CellCase{"1.25e-1", false, 0.125, false}, CellCase{".5", false, 0.5, false},
                      CellCase{"12.5%", false, 12.5, true}, CellCase{" 12.5 % ", false, 12.5, true},
                      CellCase{"\t7\t", false, 7.0, false}, CellCase{"12,5", true, 12.5, false},
                      CellCase{"-0,25%", true, -0.25, true},
                      // A comma is no decimal point beside commas as delimiters.
                      CellCase{"12,5", false, std::nullopt, false},
                      // A thousands point and a decimal comma together.
                      CellCase{"1.234,5", true, 1234.5, false}, CellCase{"", false, std::nullopt, false},
                      CellCase{"   ", false, std::nullopt, false}, CellCase{"%", false, std::nullopt, false},
                      CellCase{"n/a", false, std::nullopt, false}, CellCase{"inf", false, std::nullopt, false},
                      CellCase{"nan", false, std::nullopt, false}, CellCase{"0x10", false, std::nullopt, false},
                      CellCase{"1e999", false, std::nullopt, false}, CellCase{"+-1", false, std::nullopt, false},
                      CellCase{"12.5.1", false, std::nullopt, false}, CellCase{"12 5", false, std::nullopt, false},
                      CellCase{"5%%", false, std::nullopt, false}, CellCase{"$5", false, std::nullopt, false}));

// Thousands separators: a grouping mark with a decimal mark after groups of
// three, or two or more grouping marks; whichever the file's decimal rule.
INSTANTIATE_TEST_SUITE_P(
    Thousands, CellFigures,
    ::testing::Values(CellCase{"3,148.20", false, 3148.2, false}, CellCase{"3,148.20", true, 3148.2, false},
                      CellCase{"3.148,20", true, 3148.2, false}, CellCase{"3.148,20", false, 3148.2, false},
                      CellCase{"3 148,20", true, 3148.2, false}, CellCase{"3'148.20", false, 3148.2, false},
                      CellCase{"3\xC2\xA0" "148,20", true, 3148.2, false},
                      CellCase{"3\xE2\x80\xAF" "148,20", true, 3148.2, false},
                      CellCase{"1,234,567", false, 1234567.0, false}, CellCase{"1.234.567", true, 1234567.0, false},
                      CellCase{"1 234 567", false, 1234567.0, false}, CellCase{"1.234.567,89", true, 1234567.89, false},
                      CellCase{"-3,148.20", false, -3148.2, false}, CellCase{"+3,148.20", false, 3148.2, false},
                      CellCase{" 1,234.5 % ", false, 1234.5, true},
                      // A lone mark keeps the file's decimal rule.
                      CellCase{"1,234", false, std::nullopt, false}, CellCase{"1,234", true, 1.234, false},
                      CellCase{"1.234", false, 1.234, false}, CellCase{"1 234", true, std::nullopt, false},
                      // Anything but the regular pattern is no number.
                      CellCase{"3,148.2.0", false, std::nullopt, false}, CellCase{"12,34.5", false, std::nullopt, false},
                      CellCase{"1234,567.8", false, std::nullopt, false}, CellCase{"1,234,56", false, std::nullopt, false},
                      CellCase{"1,234.567,8", false, std::nullopt, false}, CellCase{"1.234 567", true, std::nullopt, false},
                      CellCase{"1,234.", false, std::nullopt, false}, CellCase{",234.5", false, std::nullopt, false},
                      CellCase{"3,148.20e1", false, std::nullopt, false}, CellCase{"--3,148.20", false, std::nullopt, false}));

// A cell and whether it counts as holding a grouping mark. The answer depends on the decimal rule:
// "12,5" holds one where the point is the decimal mark and none where the comma is.
struct GroupingCase {
  const char* cell;
  bool decimal_comma;
  bool grouping;
};

void PrintTo(const GroupingCase& c, std::ostream* os) { *os << '"' << c.cell << '"' << (c.decimal_comma ? " (comma)" : ""); }

class GroupingMarks : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(GroupingMarks, AreSeenInCellsOfDigitsThatAreNoNumber) {
  EXPECT_EQ(holds_grouping_mark(GetParam().cell, GetParam().decimal_comma), GetParam().grouping);
}

// A sign, blanks and a percent sign do not keep a mark from being seen, as "-1,2,3 %" shows, but a
// letter does: "1,5x" gives false although its comma is no decimal mark there.
INSTANTIATE_TEST_SUITE_P(Table, GroupingMarks,
                         ::testing::Values(GroupingCase{"3,148.2.0", false, true}, GroupingCase{"12 5", true, true},
                                           GroupingCase{"1'23", false, true}, GroupingCase{"12,5", false, true},
                                           GroupingCase{"1.2.3", true, true}, GroupingCase{"-1,2,3 %", true, true},
                                           GroupingCase{"12,5", true, false}, GroupingCase{"12.5", false, false},
                                           GroupingCase{"n/a", false, false}, GroupingCase{"1,5x", false, false},
                                           GroupingCase{"", false, false}));

// A percent figure and the text it must become. The width is that of the rounded text, sign and
// point included: 99.996 to two decimals would be "100.00", six characters, so "100.0" is
// expected, and -9999.5 rounds to "-10000", which leaves none.
struct WidthCase {
  double percent;
  std::optional<std::string> figure;  // none: does not fit
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.percent; }

// The table's tests run as the suite Table/FiveCharacterFigures, so the plain TESTs of the same
// name further down form a suite of their own and do not use this fixture.
class FiveCharacterFigures : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FiveCharacterFigures, KeepAsManyDecimalsAsFit) {
  EXPECT_EQ(five_character_figure(GetParam().percent), GetParam().figure);
}

// Worked by hand: two decimals when the figure fits in 5 characters, else
// one, else none, each rounded to the nearest.
INSTANTIATE_TEST_SUITE_P(Table, FiveCharacterFigures,
                         ::testing::Values(WidthCase{5.5, "5.50"}, WidthCase{0, "0.00"}, WidthCase{-3.93, "-3.93"},
                                           WidthCase{99.99, "99.99"}, WidthCase{-10.78, "-10.8"},
                                           WidthCase{-14.57, "-14.6"}, WidthCase{123.456, "123.5"},
                                           WidthCase{99.996, "100.0"}, WidthCase{-99.99, "-100"},
                                           WidthCase{-999.96, "-1000"}, WidthCase{12345.6, "12346"},
                                           WidthCase{99999.4, "99999"}, WidthCase{-9999.4, "-9999"},
                                           WidthCase{99999.6, std::nullopt}, WidthCase{-10000, std::nullopt},
                                           WidthCase{1e300, std::nullopt},
                                           WidthCase{std::numeric_limits<double>::infinity(), std::nullopt},
                                           WidthCase{std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                                           // A figure that rounds to zero carries no sign.
                                           WidthCase{-0.004, "0.00"}, WidthCase{-0.0, "0.00"},
                                           WidthCase{-0.006, "-0.01"},
                                           // Halves of the last decimal kept, as the decimals are
                                           // written, whichever side of them their doubles lie.
                                           WidthCase{0.015, "0.02"}, WidthCase{-0.015, "-0.02"},
                                           WidthCase{1.005, "1.01"}, WidthCase{2.675, "2.68"},
                                           WidthCase{0.125, "0.13"}, WidthCase{0.005, "0.01"},
                                           WidthCase{-0.005, "-0.01"}, WidthCase{99.995, "100.0"},
                                           WidthCase{-10.75, "-10.8"}, WidthCase{12345.5, "12346"},
                                           WidthCase{-9999.5, std::nullopt}));

// Every figure of up to three decimals from -200 to 200, read as a cell
// reads it, rounded to two, one and no decimals, against its rounding
// worked out in whole thousandths.
TEST(FiveCharacterFigures, ACellsDecimalsAreRoundedAsWritten) {
  for (int thousandths = -200000; thousandths <= 200000; ++thousandths) {
    // The sign is split off because integer division drops it below one: -500 / 1000 is 0, and the
    // text would lose its minus. From the magnitude it comes out as "-0.500".
    const int magnitude = thousandths < 0 ? -thousandths : thousandths;
    // The sign is kept even where the figure rounds to zero: -4 thousandths to two decimals is
    // expected as "-0.00". In the table above five_character_figure gives "0.00" for -0.004, so
    // rounded_decimal is not where the minus is dropped.
    const char* sign = thousandths < 0 ? "-" : "";
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%03d", sign, magnitude / 1000, magnitude % 1000);
    const std::optional<CellFigure> cell = read_cell_figure(text, false);
    ASSERT_TRUE(cell) << text;
    // step is the number of thousandths in one unit of the last decimal kept: 1000, 100, then 10.
    // Both loop variables must move together.
    for (int decimals = 0, step = 1000; decimals <= 2; ++decimals, step /= 10) {
      // Adding half a step before dividing takes halves away from zero. For 12.345 to two
      // decimals, (12345 + 5) / 10 is 1235, whole is 12 and the rest 35, so "12.35". Each rounding
      // starts from the thousandths, not from an earlier rounding: 0.445 to one decimal is 0.4,
      // though 0.45 would give 0.5.
      const int steps = (magnitude + step / 2) / step, whole = steps / (1000 / step);
      char rounded[32];
      if (decimals == 0) std::snprintf(rounded, sizeof rounded, "%s%d", sign, whole);
      else std::snprintf(rounded, sizeof rounded, "%s%d.%0*d", sign, whole, decimals, steps % (1000 / step));
      // Asserted rather than expected, so that the first wrong figure ends the run instead of
      // being followed by thousands more.
      ASSERT_EQ(rounded_decimal(cell->value, decimals), rounded) << text << " to " << decimals << " decimals";
    }
  }
}

// Fractions are turned into percent as decimals: the point moved two places.
TEST(FiveCharacterFigures, AFractionsDecimalsAreKeptInPercent) {
  for (int hundred_thousandths = -20000; hundred_thousandths <= 20000; ++hundred_thousandths) {
    const int magnitude = hundred_thousandths < 0 ? -hundred_thousandths : hundred_thousandths;
    char fraction[32], percent[32];
    // The whole part is a fixed "0.", which holds only while the magnitude stays below 100000; a
    // wider range would print six digits after the point and a wrong fraction.
    std::snprintf(fraction, sizeof fraction, "%s0.%05d", hundred_thousandths < 0 ? "-" : "", magnitude);
    // The same digits with the point two places on: 1234 is "0.01234" as a fraction and "1.234" as
    // percent.
    std::snprintf(percent, sizeof percent, "%s%d.%03d", hundred_thousandths < 0 ? "-" : "", magnitude / 1000,
                  magnitude % 1000);
    // Exact equality is the point of the test. A plain multiplication by 100 can miss the nearest
    // double: 0.07 * 100 gives 7.000000000000001, not 7.
    ASSERT_EQ(hundredfold(std::strtod(fraction, nullptr)), std::strtod(percent, nullptr)) << fraction;
  }
  EXPECT_EQ(hundredfold(0.0), 0.0);
  // 1e309 is beyond the largest double, so the result is infinity, for which the table above
  // expects no figure.
  EXPECT_EQ(hundredfold(1e307), std::numeric_limits<double>::infinity());
}

// The count is of characters written, not of decimals needed: the closing zero of "5.50" counts,
// and a text without a point has none.
TEST(FiveCharacterFigures, DecimalsAreCountedAfterThePoint) {
  EXPECT_EQ(decimals_of("5.50"), 2);
  EXPECT_EQ(decimals_of("-10.8"), 1);
  EXPECT_EQ(decimals_of("12346"), 0);
}

}  // namespace
}  // namespace qv::import
