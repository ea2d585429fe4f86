// Reading a number must give what atof (strtod) gives, bit for bit: for every
// text the client file writers produce, and for the odd texts a damaged or
// hand-edited file may hold. Hexadecimal text alone reads otherwise: as 0.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "model/decimal_reading.h"

namespace qv {
namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// A NaN's payload ("nan(123)") is not kept: any NaN of the same sign will do.
std::uint64_t bits_read(double v) { return std::isnan(v) ? bits(std::copysign(NAN, v)) : bits(v); }

void expect_as_strtod(const std::string& text) {
  const double expected = std::strtod(text.c_str(), nullptr);
  ASSERT_EQ(bits_read(decimal_text_value(text)), bits_read(expected)) << '"' << text << '"';
  // As a field inside a record: the view ends where the field does.
  const std::string record = text + "|9|";
  ASSERT_EQ(bits_read(decimal_text_value(std::string_view(record).substr(0, text.size()))), bits_read(expected))
      << '"' << text << '"';
}

// Every form the writers use: "%7.3f", "%6.3f" and the shorter forms a long
// covariance slot takes ("%.2f" to "%.0f", then exponents), and counts.
TEST(DecimalReading, EveryWrittenFormReadsAsStrtodReadsIt) {
  static const char* const kForms[] = {"%7.3f", "%6.3f", "%.2f", "%.1f", "%.0f", "%.3e", "%.0e"};
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-6, 9);
  char text[64];
  for (int n = 0; n < 40000; ++n) {
    const double v = unit(rng) * std::pow(10.0, scale(rng));
    for (const char* form : kForms) {
      std::snprintf(text, sizeof text, form, v);
      expect_as_strtod(text);
    }
  }
  for (int count = -12; count <= 12; ++count) expect_as_strtod(std::to_string(count));
}

TEST(DecimalReading, OddTextsReadAsStrtodReadsThem) {
  const char* const texts[] = {
      "", " ", "-", "+", ".", "-.", "+.5", "5.", " \t\n12.5", "-0.000", "0000012.340", "12abc", "4.5x9",
      "1e5", "1E-3", "1e", "1.e2", "-2.5e+3", "inf", "-infinity", "nan", "NAN(123)", "+inf", "-nan", "infinit",
      "9007199254740992", "9007199254740993", "12345678901234567890", "0.1234567890123456789012345",
      "1.0000000000000000000000001", "0.00000000000000000000001", "123456789.123456789", "99999999.999",
      "1,5", "--1", "- 1", "+-1", "-+1", "++1", "+6.3", " 0.125", "0.0625", "4503599627370.495",
      // Beyond a double's range either way, and the smallest ones it holds.
      "1e309", "-1e309", "1e99999999999999999999", "1e-400", "-1e-400", "2e-324", "3e-324", "4.9e-324",
      "1e-310", "0.0000000000000000000000000000000000000000000000000000000000000000000000001e-250",
      "1797693134862315807937289714053034150799341327710117089748e251"};
  for (const char* text : texts) expect_as_strtod(text);
}

// Twenty digits and more are more than 64 bits hold; these wrap round to a
// small number in 64 bits (2^64 + 5 and so on), so a reader that gathers
// the digits in a 64-bit count would read them as a small number.
TEST(DecimalReading, DigitsBeyondSixtyFourBitsReadWhole) {
  const char* const texts[] = {"18446744073709551621", "1844674407370955162.1", "0.18446744073709551621",
                               "-18446744073709551616.5", "36893488147419103237", "000000000000000000001.5",
                               "18446744073709551621e-19"};
  for (const char* text : texts) expect_as_strtod(text);
  EXPECT_EQ(decimal_text_value("18446744073709551621"), 18446744073709551621.0);
  EXPECT_EQ(decimal_text_value("1844674407370955162.1"), 1844674407370955162.1);
  EXPECT_EQ(whole_number_value("18446744073709551621"), LONG_MAX);
  EXPECT_EQ(whole_number_value("-18446744073709551621"), LONG_MIN);
}

// atof would read hexadecimal text ("0x1A" as 26); here only its leading 0
// is a number.
TEST(DecimalReading, HexadecimalTextReadsAsZero) {
  for (const char* text : {"0x1A", "0X10", "0x1p3", " -0x8", "0x"}) EXPECT_EQ(decimal_text_value(text), 0.0) << text;
  EXPECT_EQ(decimal_text_value("1x1A"), 1.0);
}

// Where only digits and a point can begin a number, the words atof takes
// read as 0; every other text reads as decimal_text_value reads it.
TEST(DecimalReading, PlainDecimalsTakeNoWords) {
  for (const char* text : {"inf", "-inf", "+infinity", "nan", " NaN", "-nan(1)"})
    EXPECT_EQ(bits(plain_decimal_value(text)), bits(0.0)) << text;
  for (const char* text : {"12.5", " -3.5", ".5", "-.5e1", "1e999", "-1e999", "7.25\n", "abc", "", "-"})
    EXPECT_EQ(bits(plain_decimal_value(text)), bits(decimal_text_value(text))) << text;
}

// Whole numbers as atoi reads them: digits only, up to the first other
// character; atoi's own result beyond the range of an int is undefined, so
// the comparison is with strtol, which atoi is defined as.
TEST(DecimalReading, WholeNumbersReadAsStrtolReadsThem) {
  const char* const texts[] = {"",    " ",   "-", "+",   "3",   " 3\n", "+4",  "-2",    "3.9",
                               "1e2", "X",   "007", "- 1", "--1", "+-1",  "\t\v 12",
                               "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                               "-9223372036854775809", "99999999999999999999999999", "0x1A"};
  for (const char* text : texts)
    EXPECT_EQ(whole_number_value(text), std::strtol(text, nullptr, 10)) << '"' << text << '"';
}

TEST(DecimalReading, AFixedFieldIsReadNoFurtherThanItsEnd) {
  const char full[5] = {'1', '2', '.', '5', '7'};  // no NUL inside the array
  EXPECT_EQ(decimal_field_value(full), 12.57);
  const char held[8] = "4.5";
  EXPECT_EQ(decimal_field_value(held), 4.5);
}

}  // namespace
}  // namespace qv
