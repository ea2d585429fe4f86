// Reading a number must give what atof (strtod) gives, bit for bit: for every
// text the client file writers produce, and for the odd texts a damaged or
// hand-edited file may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/decimal_reading.h"

namespace qv {
namespace {

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

void expect_as_strtod(const std::string& text) {
  const double expected = std::strtod(text.c_str(), nullptr);
  ASSERT_EQ(bits(decimal_text_value(text.c_str())), bits(expected)) << '"' << text << '"';
  // As a field inside a record: the view ends where the field does.
  const std::string record = text + "|9|";
  ASSERT_EQ(bits(decimal_text_value(std::string_view(record).substr(0, text.size()))), bits(expected))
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
      "1e5", "1E-3", "1e", "1.e2", "-2.5e+3", "0x1p3", "0X10", "inf", "-infinity", "nan", "NAN(123)",
      "9007199254740992", "9007199254740993", "12345678901234567890", "0.1234567890123456789012345",
      "1.0000000000000000000000001", "0.00000000000000000000001", "123456789.123456789", "99999999.999",
      "1,5", "--1", "- 1", "+-1", "0.0625", "4503599627370.495"};
  for (const char* text : texts) expect_as_strtod(text);
}

TEST(DecimalReading, AFixedFieldIsReadNoFurtherThanItsEnd) {
  const char full[5] = {'1', '2', '.', '5', '7'};  // no NUL inside the array
  EXPECT_EQ(decimal_field_value(full), 12.57);
  const char held[8] = "4.5";
  EXPECT_EQ(decimal_field_value(held), 4.5);
}

}  // namespace
}  // namespace qv
