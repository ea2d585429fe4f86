// A portfolio weight in its 6-column slot: as fdzput writes it when it fits,
// asterisks filling the slot when it does not, "N/A" where it has no value.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "screens/weight_slot.h"
#include "support/screen_session.h"

namespace qv::screens {
namespace {

TEST(WeightSlot, AWeightTooWideForItsSlotShowsAsterisksAndLeavesTheNextColumnAlone) {
  struct Case {
    float weight;
    const char* shown;
  };
  const Case cases[] = {{12.5f, " 12.50"},   {-3.456f, " -3.46"}, {123.456f, "123.46"},
                        {-99.999f, "******"}, {1000.0f, "******"}, {-9999.99f, "******"},
                        {1.0e9f, "   N/A"},   {std::numeric_limits<float>::quiet_NaN(), "   N/A"}};
  for (const Case& c : cases) {
    testing::ScreenSession s;
    s.io.tput(6, 16, "X");  // the next portfolio's column
    put_weight(s.io, 6, 10, c.weight);
    EXPECT_EQ(s.text_at(10, 7, 7), std::string(c.shown) + "X") << c.weight;
  }
}

}  // namespace
}  // namespace qv::screens
