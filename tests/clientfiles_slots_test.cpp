// The covariance slot layout and how slot texts are held in 9 characters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "clientfiles/client_files.h"
#include "clientfiles/covariance_slots.h"

namespace qv::clientfiles {
namespace {

TEST(CovarianceSlot, FollowsTheFixedTableForEveryPair) {
  // Column j: first slot for rows 1..min(j, 5), and for rows 6..j.
  const int first_low[11] = {0, 1, 2, 4, 7, 11, 16, 21, 26, 31, 36};
  // Rows 6 and up have their own run of slots after the first forty: column 6 takes 41, column 7
  // takes 42 and 43, column 8 takes 44 to 46, column 9 takes 47 to 50 and column 10 takes 51 to
  // 55.
  const int first_high[11] = {0, 0, 0, 0, 0, 0, 41, 42, 44, 47, 51};
  std::set<int> used;
  for (int j = 1; j <= 10; ++j) {
    for (int i = 1; i <= j; ++i) {
      // Pair (3,7) gives 21 + 2 = 23, and pair (7,8) gives 44 + 1 = 45.
      const int expected = i <= 5 ? first_low[j] + (i - 1) : first_high[j] + (i - 6);
      EXPECT_EQ(covariance_slot(i, j), expected) << "pair (" << i << "," << j << ")";
      EXPECT_EQ(covariance_slot(j, i), expected) << "pair (" << j << "," << i << ")";
      used.insert(covariance_slot(i, j));
    }
  }
  // 55 pairs, 55 different slots, 1 to 55.
  EXPECT_EQ(used.size(), 55u);
  EXPECT_EQ(*used.begin(), 1);
  EXPECT_EQ(*used.rbegin(), 55);
}

// Slots start at 1, so 0 is free to mean that a pair has none.
TEST(CovarianceSlot, PairsOutsideOneToTenHaveNoSlot) {
  EXPECT_EQ(covariance_slot(0, 3), 0);
  EXPECT_EQ(covariance_slot(3, 11), 0);
}

struct ValueCase {
  double value;
  const char* text;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.value; }

class SlotValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SlotValueTest, FitsNineCharactersAndReadsBackNearlyTheSame) {
  char slot[10];
  // Filled with X so that bytes the call fails to set, the terminator among them, spoil the
  // comparison.
  std::memset(slot, 'X', sizeof slot);
  store_slot_value(slot, GetParam().value);
  EXPECT_STREQ(slot, GetParam().text);
  const double back = std::atof(slot);
  // Allows half a unit of the third decimal for small values and a thousandth of the value for
  // large ones, which lose decimals to fit.
  EXPECT_NEAR(back, GetParam().value, std::max(0.0005, std::fabs(GetParam().value) * 1e-3));
}

// Three decimals are used while they fit in nine characters. -12345.678 would need ten, so it
// drops to two; 1234567.891 drops to one and 123456789 to none. Beyond that comes the exponent
// form, whose digits shrink for a minus sign or a three-digit exponent.
INSTANTIATE_TEST_SUITE_P(Values, SlotValueTest,
                         ::testing::Values(ValueCase{2.25, " 2.250"}, ValueCase{-0.1234, "-0.123"},
                                           ValueCase{12345.678, "12345.678"},
                                           ValueCase{123456.789, "123456.79"},
                                           ValueCase{-12345.678, "-12345.68"},
                                           ValueCase{1234567.891, "1234567.9"},
                                           ValueCase{123456789.0, "123456789"},
                                           ValueCase{1e12, "1.000e+12"}, ValueCase{-1e12, "-1.00e+12"},
                                           ValueCase{1e200, "1.00e+200"}, ValueCase{-1e200, "-1.0e+200"}));

struct TextCase {
  const char* read;
  const char* held;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << "\"" << c.read << "\""; }

class SlotTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(SlotTextTest, KeepsShortTextsAndReformatsLongOnes) {
  char slot[10];
  std::memset(slot, 'X', sizeof slot);
  store_slot_text(slot, GetParam().read);
  EXPECT_STREQ(slot, GetParam().held);
}

// A text of up to nine characters is held as it is, number or not, and an empty one stays empty. A
// longer one is converted and formatted afresh, so leading blanks go and text that is no number
// becomes " 0.000".
INSTANTIATE_TEST_SUITE_P(Texts, SlotTextTest,
                         ::testing::Values(TextCase{" 2.250", " 2.250"}, TextCase{"", ""},
                                           TextCase{"  1.5abc", "  1.5abc"},  // fits: kept as read
                                           TextCase{"123456.789", "123456.79"},
                                           TextCase{"   0.12345678901", " 0.123"},
                                           TextCase{"not a number at all", " 0.000"}));

}  // namespace
}  // namespace qv::clientfiles
