#include <gtest/gtest.h>

#include <limits>

#include "stats/decimal_text.h"

namespace qv::stats {
namespace {

struct FractionCase {
  const char* field;
  float fraction;
};

TEST(StatsDecimalText, ReturnFieldsBecomeFractions) {
  const FractionCase cases[] = {
      {"12.5", 0.125f},
      {"", 0.0f},
      {"ABC", 0.0f},                      // text without a leading number
      {"  -3.5", -0.035f},                // leading blanks, sign
      {"7.25\n", 0.0725f},                // a line end after the number does no harm
      {"4.5x9", 0.045f},                  // stops at the first character that cannot continue
      {"12.50000000000000000000", 0.125f},  // a long field is converted whole
      {".5", 0.005f},
      {"5.", 0.05f},
      {"1e2", 1.0f},
      {"1e", 0.01f},                      // an exponent letter without digits ends the number
      {"-", 0.0f},
      {".", 0.0f},
      // Only plain decimal text is a number.
      {"nan", 0.0f},
      {"inf", 0.0f},
      {"0x10", 0.0f},
      // Converted in double, divided by 100 in double, rounded once: dividing
      // the float by 100 in float would give -0x1.7594aep+0.
      {"-145.93", -0x1.7594bp+0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent_to_fraction(c.field), c.fraction) << '"' << c.field << '"';
  }
}

TEST(StatsDecimalText, MagnitudeBeyondRangeIsInfinite) {
  EXPECT_EQ(percent_to_fraction("1e999"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(percent_to_fraction("-1e999"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(percent_to_fraction("1e-999"), 0.0f);
}

TEST(StatsDecimalText, RecordCountIsClampedToTheLinesThereAre) {
  struct CountCase {
    const char* field;
    long max;
    long count;
  };
  const CountCase cases[] = {
      {"3", 10, 3},  {" 3\n", 10, 3}, {"+4", 10, 4}, {"3.9", 10, 3}, {"12", 5, 5},
      {"0", 5, 0},   {"-2", 5, 0},    {"X", 5, 0},   {"", 5, 0},
      {"99999999999999999999999999", 7, 7},
      {"99999999999999999999999999", std::numeric_limits<long>::max(), std::numeric_limits<long>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(record_count_value(c.field, c.max), c.count) << '"' << c.field << '"';
}

}  // namespace
}  // namespace qv::stats
