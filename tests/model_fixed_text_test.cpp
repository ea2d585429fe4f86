// Fixed-point figures must be the C library's: the text snprintf("%7.3f")
// writes and the double atof reads back from it, bit for bit, over a large
// fixed table of floats and doubles, exact ties, values a rounding away from
// a tie, negatives, zeros and huge values.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/fixed_text.h"

namespace qv {
namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

std::string printf_text(const char* format, double v) {
  char text[512];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string our_text(double v, int width) { return fixed_text(v, width, 3); }

// Values a tie away: the decimal x.xxx5 itself as a float and as a double,
// and their neighbours a few units of the last place either side.
void add_around_ties(std::vector<double>& values, std::mt19937_64& rng) {
  std::uniform_int_distribution<long> halves(0, 4'000'000);
  for (int n = 0; n < 4000; ++n) {
    const double tie = (static_cast<double>(halves(rng)) + 0.5) / 1000.0 * (n % 2 ? -1 : 1);
    float f = static_cast<float>(tie), g = f;
    double d = tie, e = tie;
    for (int step = 0; step < 3; ++step) {
      values.push_back(f), values.push_back(g), values.push_back(d), values.push_back(e);
      f = std::nextafter(f, INFINITY), g = std::nextafter(g, -INFINITY);
      d = std::nextafter(d, INFINITY), e = std::nextafter(e, -INFINITY);
    }
  }
}

std::vector<double> table() {
  std::vector<double> values = {
      0.0, -0.0, 0.0004, -0.0004, 0.0005, -0.0005, 0.0006, 0.125, -0.05, 2.25, -0.1234, 0.12345, 999.9995,
      // Exact ties, which the C library rounds to the even thousandth: odd
      // sixteenths hold x.xxx5 exactly.
      0.0625, 0.1875, 0.3125, 0.4375, -0.0625, -0.1875, 1.0625, 2.3125, 1000.0625, -77.9375, 65535.5625,
      // Large: the last floats and doubles whose thousandths are whole,
      // beyond, and the extremes.
      4.0e9, 4.5035996e9, 4.6e9, 1.0e12, 4503599627370.495, 4503599627370.5, 1.0e15, 1.0e20, -3.0e38,
      static_cast<double>(FLT_MAX), DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, static_cast<double>(FLT_TRUE_MIN),
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 rng(20240611);
  add_around_ties(values, rng);
  // Floats of every size from 1e-8 to 1e10, either sign, from random bits.
  std::uniform_int_distribution<std::uint32_t> mantissa(0, (1u << 23) - 1);
  std::uniform_int_distribution<int> exponent(-27, 33);
  for (int n = 0; n < 100000; ++n) {
    const float f = std::ldexp(1.0f + static_cast<float>(mantissa(rng)) / (1 << 23), exponent(rng));
    values.push_back(n % 2 ? -f : f);
  }
  // The doubles the client files are written from: square roots of float
  // variances, float covariances times 100, and random doubles.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n = 0; n < 30000; ++n) {
    const float variance = static_cast<float>(unit(rng) * unit(rng));
    values.push_back(std::sqrt(static_cast<double>(variance)));
    values.push_back(static_cast<double>(static_cast<float>(unit(rng) - 0.5)) * 100.0);
    values.push_back((unit(rng) - 0.5) * 2e6);
  }
  return values;
}

TEST(FixedText, ValueIsWhatAtofReadsFromThePrintfText) {
  for (double v : table()) {
    const double expected = std::atof(printf_text("%7.3f", v).c_str());
    ASSERT_EQ(bits(three_decimal_value(v)), bits(expected)) << printf_text("%a", v);
  }
}

TEST(FixedText, TextIsWhatPrintfWritesInEveryWidth) {
  for (double v : table()) {
    ASSERT_EQ(our_text(v, 7), printf_text("%7.3f", v)) << printf_text("%a", v);
    ASSERT_EQ(our_text(v, 6), printf_text("%6.3f", v)) << printf_text("%a", v);
    ASSERT_EQ(our_text(v, 0), printf_text("%.3f", v)) << printf_text("%a", v);
  }
}

TEST(FixedText, ExactTiesGoToTheEvenThousandth) {
  EXPECT_EQ(our_text(0.0625, 6), " 0.062");
  EXPECT_EQ(our_text(0.1875, 6), " 0.188");
  EXPECT_EQ(our_text(-1.0625, 7), " -1.062");
  EXPECT_EQ(our_text(-0.0004, 6), "-0.000");  // the sign of a value that rounds to 0 is kept
  EXPECT_EQ(bits(three_decimal_value(-0.0004)), bits(-0.0));
}

// The other fixed forms the program writes: the shorter covariance slots
// ("%.2f" to "%.0f") and the screens' figures ("%5.2f", "%6.2f"), with ties
// of hundredths, tenths and halves that round to the even digit.
TEST(FixedText, TextIsWhatPrintfWritesForEveryPrecision) {
  std::vector<double> values = table();
  for (int half = -400; half <= 400; ++half) values.push_back(half / 8.0);  // x.125, x.5, ... exact ties
  char format[16];
  for (int decimals = 0; decimals <= 6; ++decimals)
    for (int width : {0, 5, 6, 9}) {
      std::snprintf(format, sizeof format, "%%%d.%df", width, decimals);
      for (double v : values)
        ASSERT_EQ(fixed_text(v, width, decimals), printf_text(format, v)) << format << ' ' << printf_text("%a", v);
    }
}

TEST(FixedText, AppendsAfterWhatIsThere) {
  std::string text = "12|";
  append_fixed(text, 2.25, 7, 3);
  append_fixed(text, -1e20, 0, 1);
  EXPECT_EQ(text, "12|  2.250-100000000000000000000.0");
}

}  // namespace
}  // namespace qv
