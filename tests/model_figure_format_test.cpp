// Figures on screen: "N/A" for a figure without a value and for one whose
// text no screen can hold; the "N/A" of the client files read back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/figure_format.h"

namespace qv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FigureCase {
  const char* format;
  double value;
  const char* shown;
};

TEST(FigureFormat, TextsOfTwelveCharactersAtMostAreShownLongerOnesAreNotAvailable) {
  const FigureCase cases[] = {
      {"%8.2f", 12.5, "   12.50"},
      {"%8.2f", 1234.5, " 1234.50"},             // wider values stay: they push the row
      {"%8.2f", 999999999.99, "999999999.99"},   // twelve characters
      {"%8.2f", -99999999.99, "-99999999.99"},   // twelve with the sign
      {"%8.2f", 1.0e9, "     N/A"},            // thirteen
      {"%8.2f", -1.0e9, "     N/A"},
      {"%8.2f", 1.0e30 * 100.0, "     N/A"},   // a DATAZ field of 1e30, shown in percent
      {"%6.3f", 1.0e300, "   N/A"},
      {"%6.2f", kInf, "   N/A"},
      {"%6.2f", -kInf, "   N/A"},
      {"%5.2f", kNaN, "  N/A"},
  };
  for (const FigureCase& c : cases) EXPECT_EQ(format_statistic(c.format, c.value), c.shown) << c.value;
}

TEST(FigureFormat, AMarkedFigureWithoutATextKeepsItsColumnsWithABlankForTheMark) {
  EXPECT_EQ(marked_figure("%5.2f", 4.5, '%'), " 4.50%");
  EXPECT_EQ(marked_figure("%5.2f", 123456789.0, '%'), "123456789.00%");
  EXPECT_EQ(marked_figure("%5.2f", 1.0e10, '%'), "  N/A ");
  EXPECT_EQ(marked_figure("%5.1f", kInf, '%'), "  N/A ");
  EXPECT_EQ(marked_figure("%5.2f", kNaN, ' '), "  N/A ");
}

TEST(FigureFormat, AnyLimitCanBeAsked) {
  // fdzput keeps 8 characters.
  EXPECT_EQ(format_figure("%6.2f", 99999.99, 8), "99999.99");
  EXPECT_EQ(format_figure("%6.2f", -99999.99, 8), "   N/A");
  EXPECT_EQ(format_figure("%6.2f", 100000.0, 8), "   N/A");
}

// Every format the screens use, against the C library's own text, over
// values of every size up to the longest shown, ties of the last decimal
// among them.
TEST(FigureFormat, TextIsWhatPrintfWritesInEveryScreenFormat) {
  std::mt19937_64 rng(415);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-4, 9);
  std::vector<double> values = {0.0, -0.0, 0.125, -0.125, 2.5, 0.05, 0.25, 1.375, 99.995, -0.004};
  for (int n = 0; n < 20000; ++n) {
    const double v = unit(rng) * std::pow(10.0, scale(rng));
    values.push_back(v);
    values.push_back(static_cast<float>(v));
    values.push_back(std::round(v * 1000.0) / 1000.0 + 0.0005 * (n % 2 ? 1 : -1));  // near a tie of hundredths
  }
  char text[400];
  for (const char* format : {"%5.1f", "%5.2f", "%6.2f", "%8.2f", "%6.3f", "%7.3f"})
    for (double v : values) {
      const int n = std::snprintf(text, sizeof text, format, v);
      const std::string expected = n <= 12 ? text : format_figure(format, kNaN, 12);
      ASSERT_EQ(format_statistic(format, v), expected) << format << ' ' << v;
    }
}

TEST(SinglePrecision, BeyondTheRangeOfAFloatIsInfiniteOfItsSign) {
  EXPECT_EQ(single_precision(1.0e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(single_precision(-1.0e300), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(single_precision(FLT_MAX), FLT_MAX);
  EXPECT_EQ(single_precision(0.1), 0.1f);
  EXPECT_TRUE(std::isnan(single_precision(kNaN)));
}

}  // namespace
}  // namespace qv
