// Tab and Shift-Tab in field entry move the cursor four positions. A field
// longer than the move shows the step itself rather than the stop at the
// field's ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/screen_session.h"

namespace qv::screen {
namespace {

using qv::testing::ScreenSession;

constexpr Key kEnter = Key::ch(chars::enter);
constexpr Key kTab = Key::ch(chars::tab);
constexpr Key kShiftTab = Key::sp(scan::shift_tab);
constexpr Key c(char ch) { return Key::ch(static_cast<std::uint8_t>(ch)); }

constexpr int kLength = 12;

struct TabCase {
  const char* name;
  std::vector<Key> keys;
  std::string want;  // the field's 12 characters afterwards
};

void PrintTo(const TabCase& t, std::ostream* os) { *os << t.name; }

class TabEntry : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabEntry, TypesAtThePositionTheMovesReach) {
  const TabCase& t = GetParam();
  ScreenSession s;
  for (Key k : t.keys) s.keys.key(k);
  char data[kLength + 1] = "OLD";
  auto end = s.run([&] { s.io.prompt(data, kLength, 6, 10); });
  ASSERT_FALSE(end.has_value()) << "entry waited for more keys than the script has";
  EXPECT_EQ(s.keys.pending(), 0u) << "entry ended before the script did";
  EXPECT_EQ(std::string(data), t.want);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TabEntry,
    ::testing::Values(
        // a at 0, Tab from 1 to 5, b, Tab from 6 to 10, c.
        TabCase{"TabMovesFourPositions", {c('a'), kTab, c('b'), kTab, c('c'), kEnter}, "a    b    c "},
        // 1, 5, 9, then the last position (11), where a typed character ends entry.
        TabCase{"TabStopsAtTheLastPosition", {c('a'), kTab, kTab, kTab, c('z')}, "a          z"},
        // After eight characters the cursor is at 8; Shift-Tab takes it to 4.
        TabCase{"ShiftTabMovesFourBack",
                {c('a'), c('b'), c('c'), c('d'), c('e'), c('f'), c('g'), c('h'), kShiftTab, c('Z'), kEnter},
                "abcdZefgh   "},
        // From 9 to 5 to 1.
        TabCase{"ShiftTabTwice",
                {c('a'), c('b'), c('c'), c('d'), c('e'), c('f'), c('g'), c('h'), c('i'), kShiftTab, kShiftTab, c('Z'),
                 kEnter},
                "aZbcdefghi  "},
        // From 2 back to 0, not beyond the field's start.
        TabCase{"ShiftTabStopsAtTheStart", {c('a'), c('b'), kShiftTab, c('Z'), kEnter}, "Zab         "}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// Leading blanks are dropped when entry ends, so a move from the field's
// start shows only in the cursor.
TEST(TabEntry, TheCursorOnScreenFollowsEachMove) {
  ScreenSession s;
  s.keys.key(kTab).key(kTab).key(kShiftTab).key(c('a')).enter();
  char data[kLength + 1] = "OLD";
  s.io.prompt(data, kLength, 6, 10);  // screen line 7 from column 10
  ASSERT_EQ(s.keys.snapshots.size(), 5u);
  const int want_column[] = {10, 14, 18, 14, 15};  // before each key
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s.keys.snapshots[i].cursor_x, want_column[i]) << "before key " << i + 1;
    EXPECT_EQ(s.keys.snapshots[i].cursor_y, 7) << "before key " << i + 1;
  }
  EXPECT_STREQ(data, "a           ");
}

}  // namespace
}  // namespace qv::screen
