// The GROUP LIMITS screen on a scripted keyboard: shown after the settings
// screen's last field only when a group letter is given, where everything
// stands, every rule of the groups at its field and mended there, the
// stored names and limits, and a letter no investment gives any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "clientfiles/settings_file.h"
#include "clientfiles/stored_settings.h"
#include "screen/program_end.h"
#include "screen/scripted_backend.h"
#include "screens/run_context.h"
#include "screens/settings_screen.h"
#include "support/client_settings.h"
#include "support/scratch_dir.h"
#include "support/statistics_fixture.h"

namespace qv::testing {
namespace {

class GroupLimitsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.io.w_init();
    std::snprintf(ctx.ws.namee, sizeof ctx.ws.namee, "%s", "AB  ");
    clientfiles::filenam(ctx.ws.namee, ctx.files);
    const char* names[] = {"", "GOVT", "CORP", "S&P", "SMALL"};
    ctx.ws.vbls = 4;
    for (int k = 1; k <= 4; ++k) {
      std::snprintf(ctx.ws.varnam[k], sizeof ctx.ws.varnam[k], "%s", names[k]);
      ctx.ws.avgdat[k] = 0.01f * static_cast<float>(k);
      ctx.ws.covdat[k][k] = 0.0004f * static_cast<float>(k * k);
    }
    keep_deviations(ctx.ws);
    ctx.settings_option = true;
  }
  // The settings screen's keys: each investment's limits and group letter
  // (typed, so it moves on by itself, or Enter for none), the four fields
  // after them left blank.
  void settings(const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [limits, letter] : rows) {
      keys.type(limits);
      if (letter.empty())
        keys.enter();
      else
        keys.type(letter);
    }
    keys.type("\r\r\r\r");
  }
  bool show() {
    ctx.stored_settings = clientfiles::read_stored_settings(ctx.files.vfile5);
    try {
      screens::client_settings(ctx);
    } catch (const screen::ProgramEnd&) {
      return false;
    }
    return true;
  }
  std::string line(std::size_t wait, int y) const { return keys.snapshots.at(wait).line_text(y); }
  int wait_with_message(const std::string& message) const {
    for (std::size_t i = 0; i < keys.snapshots.size(); ++i)
      if (line(i, 25).rfind(message, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  bool cursor_at(int wait, int x, int y) const {
    const screen::ScreenModel& at = keys.snapshots.at(static_cast<std::size_t>(wait));
    return at.cursor_x == x && at.cursor_y == y;
  }
  // The first key wait on the group limits screen.
  int first_group_wait() const {
    for (std::size_t i = 0; i < keys.snapshots.size(); ++i)
      if (line(i, 1).rfind("GROUP LIMITS FOR AB", 0) == 0) return static_cast<int>(i);
    return -1;
  }

  ScratchDir dir;
  screen::ScriptedBackend keys;
  screen::Screen io{keys};
  screens::RunContext ctx{io};
};

// A line of `texts`, each from its column, blank between.
std::string at_columns(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line(80, ' ');
  for (const auto& [column, text] : texts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return line;
}

// GOVT and CORP in group A, S&P and SMALL in group b (typed small): the
// group limits follow, row by row, and the settings hold what they say.
TEST_F(GroupLimitsScreen, FollowsTheLastFieldAndHoldsTheGroups) {
  settings({{"\r\r\r\r", "A"}, {"\r\r\r\r", "A"}, {"\r\r\r\r", "b"}, {"\r\r\r\r", "B"}});
  keys.type("BONDS\r40\r\r").type("\r\r60\r");
  ASSERT_TRUE(show());
  const int first = first_group_wait();
  ASSERT_GE(first, 0);
  EXPECT_EQ(line(static_cast<std::size_t>(first - 1), 1).substr(0, 22), "CLIENT SETTINGS FOR AB")
      << "the last field of the settings, then no key between";
  const std::size_t at = static_cast<std::size_t>(first);
  EXPECT_EQ(line(at, 3), at_columns({{1, "GRP"}, {5, "NAME"}, {17, "MIN %"}, {25, "MAX %"}, {33, "MEMBERS"}}));
  EXPECT_EQ(line(at, 4), at_columns({{1, "A"}, {33, "GOVT CORP"}}));
  EXPECT_EQ(line(at, 5), at_columns({{1, "B"}, {33, "S&P SMALL"}}));
  EXPECT_EQ(line(at, 6), std::string(80, ' '));
  // The letters as capitals on the settings screen, at column 70.
  EXPECT_EQ(line(at - 1, 6).substr(69, 1), "B");
  // The cursor at NAME, MIN and MAX of each row in turn: the key waits
  // where each field starts, after the keys typed into the fields before.
  const int places[][3] = {{0, 5, 4}, {6, 17, 4}, {9, 25, 4}, {10, 5, 5}, {11, 17, 5}, {12, 25, 5}};
  for (const auto& [after, x, y] : places) EXPECT_TRUE(cursor_at(first + after, x, y)) << x << " " << y;
  ASSERT_TRUE(ctx.settings.has_value());
  const ClientSettings& s = *ctx.settings;
  EXPECT_EQ(s.investments[0].group, 'A');
  EXPECT_EQ(s.investments[2].group, 'B');
  ASSERT_EQ(s.groups.size(), 2u);
  EXPECT_EQ(s.groups[0], (GroupSettings{'A', "BONDS", 4000, kWholePercent}));
  EXPECT_EQ(s.groups[1], (GroupSettings{'B', "GROUP B", 0, 6000}));
  // Both screens captured as completed, the settings first.
  ASSERT_EQ(ctx.capture.images().size(), 2u);
  EXPECT_EQ(ctx.capture.images()[0][0].substr(0, 22), "CLIENT SETTINGS FOR AB");
  EXPECT_EQ(ctx.capture.images()[1][0].substr(0, 19), "GROUP LIMITS FOR AB");
  EXPECT_EQ(ctx.capture.images()[1][3].substr(0, 30), "A   BONDS       40      " + std::string(6, ' '));
  EXPECT_EQ(keys.pending(), 0u);
}

TEST_F(GroupLimitsScreen, NotShownWithoutALetter) {
  settings({{"\r\r\r\r", ""}, {"\r\r\r\r", ""}, {"\r\r\r\r", ""}, {"\r\r\r\r", ""}});
  ASSERT_TRUE(show());
  EXPECT_EQ(first_group_wait(), -1);
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_TRUE(ctx.settings->groups.empty());
  EXPECT_EQ(ctx.capture.images().size(), 1u);
}

struct GroupRefusal {
  const char* label;
  const char* limits[4];  // each investment's MIN and MAX keys, with HELD and PRICE blank
  const char* before;     // the group screen's keys before the field refused
  int field;              // from 0: NAME, MIN, MAX of group A, then of group B
  const char* typed;      // then Enter: refused there
  const char* mended;     // then Enter: taken there
  const char* message;
};

void PrintTo(const GroupRefusal& c, std::ostream* os) { *os << c.label; }

class GroupLimitsRefused : public GroupLimitsScreen, public ::testing::WithParamInterface<GroupRefusal> {};

// GOVT and CORP in group A, S&P and SMALL in group B. The message at its
// field, the field asked again there, and mended there.
TEST_P(GroupLimitsRefused, AtItsFieldAndMendedThere) {
  const GroupRefusal& c = GetParam();
  settings({{c.limits[0], "A"}, {c.limits[1], "A"}, {c.limits[2], "B"}, {c.limits[3], "B"}});
  keys.type(c.before).type(c.typed).enter().type(c.mended).enter();
  for (int k = c.field + 1; k < 6; ++k) keys.enter();
  ASSERT_TRUE(show());
  const int wait = wait_with_message(c.message);
  ASSERT_GE(wait, 0) << c.message;
  const int places[][2] = {{5, 4}, {17, 4}, {25, 4}, {5, 5}, {17, 5}, {25, 5}};
  EXPECT_TRUE(cursor_at(wait, places[c.field][0], places[c.field][1]));
  EXPECT_EQ(line(static_cast<std::size_t>(wait), 1).substr(0, 19), "GROUP LIMITS FOR AB");
  EXPECT_EQ(keys.pending(), 0u);
  EXPECT_TRUE(ctx.settings.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroupLimitsRefused,
    ::testing::Values(
        GroupRefusal{"not_a_number", {"\r\r\r\r", "\r\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "BONDS\r", 1, "4o", "40",
                     "NOT A NUMBER - PLEASE RE-ENTER"},
        GroupRefusal{"above_100", {"\r\r\r\r", "\r\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "BONDS\r40\r", 2, "101", "",
                     "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
        GroupRefusal{"max_below_min", {"\r\r\r\r", "\r\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "BONDS\r40\r", 2, "30", "50",
                     "MAX IS BELOW MIN - PLEASE RE-ENTER"},
        GroupRefusal{"cannot_reach", {"\r20\r\r\r", "\r20\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "BONDS\r", 1, "40.01", "40",
                     "GROUP BONDS CANNOT REACH ITS MINIMUM OF 40.01% - PLEASE RE-ENTER"},
        GroupRefusal{"cannot_stay_under", {"10\r\r\r\r", "10\r\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "BONDS\r\r", 2, "19.99",
                     "20", "GROUP BONDS CANNOT STAY UNDER ITS MAXIMUM OF 19.99% - PLEASE RE-ENTER"},
        GroupRefusal{"minimums", {"\r\r\r\r", "\r\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "BONDS\r60\r\rSTOCKS\r", 4, "50",
                     "40", "GROUP MINIMUMS WOULD ADD UP TO 110.00% - PLEASE RE-ENTER"},
        // Bonds at most 20% leave 80% to stocks, which may hold 70% at most.
        GroupRefusal{"no_portfolio", {"\r\r\r\r", "\r\r\r\r", "\r35\r\r\r", "\r35\r\r\r"}, "BONDS\r\r", 2, "20", "30",
                     "THESE LIMITS LEAVE NO PORTFOLIO - PLEASE RE-ENTER"},
        GroupRefusal{"a_bar_in_the_name", {"\r\r\r\r", "\r\r\r\r", "\r\r\r\r", "\r\r\r\r"}, "", 0, "A|B", "BONDS",
                     "A NAME MAY NOT HOLD | - PLEASE RE-ENTER"}),
    [](const ::testing::TestParamInfo<GroupRefusal>& info) { return std::string(info.param.label); });

// The stored groups start their fields; a letter no investment gives any
// more is dropped with its limits, and a new one starts blank.
TEST_F(GroupLimitsScreen, StoredGroupsStartTheirFieldsAndAnUnusedLetterGoes) {
  SettingsEntries stored;
  stored.investments = {{"GOVT", "", "", "", "", "A"}, {"CORP", "", "", "", "", "A"}, {"S&P", "", "", "", "", "B"},
                        {"SMALL", "", "", "", "", "B"}};
  stored.groups = {{"A", "BONDS", "40", ""}, {"B", "STOCKS", "", "60"}};
  dir.write(ctx.files.vfile5, "AB   FILE \r\n" + clientfiles::settings_record(testing::settings_of(stored)) + "\r\n");
  // Enter through: the same groups.
  for (int k = 0; k < 4 * 5 + 4 + 6; ++k) keys.enter();
  ASSERT_TRUE(show());
  const int first = first_group_wait();
  ASSERT_GE(first, 0);
  EXPECT_EQ(line(static_cast<std::size_t>(first), 4), at_columns({{1, "A"}, {5, "BONDS"}, {17, "40.00"}, {25, "100.00"},
                                                                  {33, "GOVT CORP"}}));
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(clientfiles::settings_record(*ctx.settings), clientfiles::settings_record(testing::settings_of(stored)));

  // S&P and SMALL move to group C: B goes, C starts blank.
  keys.snapshots.clear();
  ctx.settings.reset();
  for (int k = 0; k < 2 * 5; ++k) keys.enter();
  keys.type("\r\r\r\rC").type("\r\r\r\rC").type("\r\r\r\r");
  for (int k = 0; k < 6; ++k) keys.enter();
  ASSERT_TRUE(show());
  const std::size_t at = static_cast<std::size_t>(first_group_wait());
  EXPECT_EQ(line(at, 5), at_columns({{1, "C"}, {33, "S&P SMALL"}}));
  ASSERT_TRUE(ctx.settings.has_value());
  ASSERT_EQ(ctx.settings->groups.size(), 2u);
  EXPECT_EQ(ctx.settings->groups[1], (GroupSettings{'C', "GROUP C", 0, kWholePercent}));
  EXPECT_EQ(keys.pending(), 0u);
}

}  // namespace
}  // namespace qv::testing
