// The CLIENT SETTINGS screen on a scripted keyboard: where everything
// stands, when it is shown, each field's refusal, the checks of the whole
// set that start the entry again, the stored figures and a settings file
// that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "clientfiles/settings_file.h"
#include "clientfiles/stored_settings.h"
#include "screen/program_end.h"
#include "screen/scripted_backend.h"
#include "screens/run_context.h"
#include "screens/settings_screen.h"
#include "support/scratch_dir.h"
#include "support/statistics_fixture.h"

namespace qv::testing {
namespace {

// A line of `texts`, each from its column, blank between.
std::string at_columns(const std::vector<std::pair<int, std::string>>& texts, std::size_t width = 80) {
  std::string line(width, ' ');
  for (const auto& [column, text] : texts) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return line;
}

// An investment's four fields as they stand from column 27 to 67.
std::string investment_fields(const std::string& min, const std::string& max, const std::string& held,
                              const std::string& price) {
  return at_columns({{27, min}, {35, max}, {44, held}, {58, price}}).substr(26, 41);
}

// Where the cursor stands at each field of two investments, in entry order.
const std::vector<std::pair<int, int>> kPlaces = {{27, 4}, {35, 4}, {44, 4}, {58, 4}, {27, 5}, {35, 5},
                                                  {44, 5}, {58, 5}, {32, 15}, {32, 16}, {32, 18}, {61, 18}};

constexpr int kFieldsPerInvestment = 4;  // MIN, MAX, HELD, PRICE
constexpr int kFieldsAfter = 4;          // mm held, new money, two targets

class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.io.w_init();
    std::snprintf(ctx.ws.namee, sizeof ctx.ws.namee, "%s", "AB  ");
    clientfiles::filenam(ctx.ws.namee, ctx.files);
    investments(2);
  }
  void investments(int count) {
    ctx.ws.vbls = static_cast<count_t>(count);
    for (int k = 1; k <= count; ++k) {
      std::snprintf(ctx.ws.varnam[k], sizeof ctx.ws.varnam[k], "%s", ("INV" + std::to_string(k)).c_str());
      ctx.ws.avgdat[k] = 0.01f * static_cast<float>(k) + 0.0112f;  // 2.12%, 3.12%, ...
      ctx.ws.covdat[k][k] = 0.0004f * static_cast<float>(k * k);  // s.d. 2.00%, 4.00%, ...
    }
    keep_deviations(ctx.ws);
  }
  int fields() const { return ctx.ws.vbls * kFieldsPerInvestment + kFieldsAfter; }
  // Enter at `count` fields, each keeping what it shows.
  void enters(int count) {
    for (int i = 0; i < count; ++i) keys.enter();
  }
  // Shows the screen, the settings file read first as the run reads it at
  // its start; false when the keys ran out before it was done.
  bool show() {
    ctx.stored_settings = clientfiles::read_stored_settings(ctx.files.vfile5);
    try {
      screens::client_settings(ctx);
    } catch (const screen::ProgramEnd&) {
      return false;
    }
    return true;
  }
  // How many key waits had `message` on line 25.
  int waits_with_message(const std::string& message) const {
    int count = 0;
    for (std::size_t i = 0; i < keys.snapshots.size(); ++i) count += line(i, 25).rfind(message, 0) == 0 ? 1 : 0;
    return count;
  }
  bool cursor_at(int wait, std::pair<int, int> place) const {
    const screen::ScreenModel& at = keys.snapshots.at(static_cast<std::size_t>(wait));
    return at.cursor_x == place.first && at.cursor_y == place.second;
  }
  // Line y of the screen at key wait `wait`.
  std::string line(std::size_t wait, int y) const { return keys.snapshots.at(wait).line_text(y); }
  std::string text_at(std::size_t wait, int x, int y, int width) const {
    return line(wait, y).substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(width));
  }
  // The first key wait whose line 25 starts with `message`, or -1.
  int wait_with_message(const std::string& message) const {
    for (std::size_t i = 0; i < keys.snapshots.size(); ++i)
      if (line(i, 25).rfind(message, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  void store(const ClientSettings& settings) {
    dir.write(ctx.files.vfile5, "AB   FILE \r\n" + clientfiles::settings_record(settings) + "\r\n");
  }

  ScratchDir dir;
  screen::ScriptedBackend keys;
  screen::Screen io{keys};
  screens::RunContext ctx{io};
};

TEST_F(SettingsScreen, EverythingStandsAtItsPlace) {
  ctx.settings_option = true;
  enters(fields());
  ASSERT_TRUE(show());
  ASSERT_EQ(keys.snapshots.size(), static_cast<std::size_t>(fields()));
  EXPECT_EQ(line(0, 1).substr(0, 23), "CLIENT SETTINGS FOR AB ");
  EXPECT_EQ(line(0, 3), at_columns({{1, "NAME"}, {9, "MEAN %"}, {18, "S.D. %"}, {27, "MIN %"}, {35, "MAX %"},
                                     {44, "HELD"}, {58, "PRICE"}}));
  // Name, mean and deviation as the statistics screen shows them, then the
  // four fields, blank for a new client.
  EXPECT_EQ(text_at(0, 1, 4, 80), "INV1      2.12     2.00   " + std::string(54, ' '));
  EXPECT_EQ(text_at(0, 1, 5, 23), "INV2      3.12     4.00");
  EXPECT_EQ(text_at(0, 1, 15, 17), "MONEY MARKET HELD");
  EXPECT_EQ(text_at(0, 1, 16, 29), "NEW MONEY (MINUS TO WITHDRAW)");
  EXPECT_EQ(text_at(0, 1, 18, 13), "TARGET RISK %");
  EXPECT_EQ(text_at(0, 44, 18, 15), "TARGET RETURN %");
  EXPECT_EQ(line(0, 22).substr(0, 70), "LIMITS IN PERCENT OF THE PORTFOLIO. BLANK MIN IS 0, BLANK MAX IS 100. ");
  // The cursor at each field in order, each at its column.
  for (std::size_t i = 0; i < kPlaces.size(); ++i) EXPECT_TRUE(cursor_at(static_cast<int>(i), kPlaces[i])) << i;
  ASSERT_TRUE(ctx.settings.has_value());
  ASSERT_EQ(ctx.settings->investments.size(), 2u);
  EXPECT_EQ(ctx.settings->investments[1], (InvestmentSettings{"INV2", "", "", "", ""}));
  // Captured as completed.
  ASSERT_EQ(ctx.capture.images().size(), 1u);
  EXPECT_EQ(ctx.capture.images()[0][0].substr(0, 22), "CLIENT SETTINGS FOR AB");
}

TEST_F(SettingsScreen, TypedFiguresAreTheSettingsAndTheCaptureShowsThem) {
  ctx.settings_option = true;
  // INV1: 10 to 60, 1000 held at 12.5; INV2: 20 to 90, nothing; 500 in the
  // money market, 250.5 new, a target risk of 8.
  keys.type("10\r60\r1000\r12.5\r20\r90\r\r\r500\r250.5\r8\r\r");
  ASSERT_TRUE(show());
  ASSERT_TRUE(ctx.settings.has_value());
  const ClientSettings& s = *ctx.settings;
  EXPECT_EQ(s.investments[0], (InvestmentSettings{"INV1", "10", "60", "1000", "12.5"}));
  EXPECT_EQ(s.investments[1], (InvestmentSettings{"INV2", "20", "90", "", ""}));
  EXPECT_EQ(s.mm_held, "500");
  EXPECT_EQ(s.new_money, "250.5");
  EXPECT_EQ(s.target_risk, "8");
  EXPECT_EQ(s.target_return, "");
  const std::vector<std::string>& image = ctx.capture.images().at(0);
  EXPECT_EQ(image[3].substr(26, 41), investment_fields("10", "60", "1000", "12.5"));
  EXPECT_EQ(image[14].substr(31, 13), "500          ");
  EXPECT_EQ(image[17].substr(31, 6), "8     ");
}

// F1 at each field shows that field's own lines below the editing keys.
TEST_F(SettingsScreen, FOneAtEachFieldSaysWhatItHolds) {
  ctx.settings_option = true;
  const char* first_words[] = {"MIN %:", "MAX %:", "HELD:", "PRICE:", "MIN %:", "MAX %:", "HELD:", "PRICE:",
                               "MONEY MARKET HELD:", "NEW MONEY:", "TARGET RISK %:", "TARGET RETURN %:"};
  for (int i = 0; i < fields(); ++i) keys.key(screen::Key::sp(screen::scan::f1)).type(" ").enter();
  ASSERT_TRUE(show());
  for (int i = 0; i < fields(); ++i) {
    // The wait inside the help window, after F1 at field i.
    const std::size_t help = static_cast<std::size_t>(3 * i + 1);
    std::string screen;
    for (int y = 1; y <= 25; ++y) screen += line(help, y) + "\n";
    EXPECT_NE(screen.find(std::string("|  ") + first_words[i]), std::string::npos) << i << "\n" << screen;
  }
  // The help window leaves the screen as it was.
  EXPECT_EQ(line(2, 4), line(0, 4));
}

TEST_F(SettingsScreen, NotShownWithoutTheOptionOrAFileNorInAStatisticsRun) {
  show();
  EXPECT_TRUE(keys.snapshots.empty());
  EXPECT_FALSE(ctx.settings.has_value());
  EXPECT_TRUE(ctx.capture.images().empty());

  ctx.settings_option = true;
  ctx.ws.staty = 1;
  show();
  EXPECT_TRUE(keys.snapshots.empty());
  EXPECT_FALSE(ctx.settings.has_value());
}

struct FieldRefusal {
  const char* label;
  int field;          // from 0, in entry order, for two investments
  const char* typed;  // then Enter, unless it fills the field
  const char* message;
  const char* before = "";  // typed in the field before it (the MIN of a MAX)
};

void PrintTo(const FieldRefusal& c, std::ostream* os) { *os << c.label; }

class SettingsFieldRefuses : public SettingsScreen, public ::testing::WithParamInterface<FieldRefusal> {};

// The message stands on line 25 until the next key, the field is asked
// again with what it held before, and Enter then keeps that.
TEST_P(SettingsFieldRefuses, OnLineTwentyFiveAndAsksAgain) {
  const FieldRefusal& c = GetParam();
  ctx.settings_option = true;
  if (*c.before != '\0') {
    enters(c.field - 1);
    keys.type(c.before).enter();
  } else {
    enters(c.field);
  }
  keys.type(c.typed).enter();
  enters(fields() - c.field);
  ASSERT_TRUE(show());
  const int wait = wait_with_message(c.message);
  ASSERT_GE(wait, 0) << c.message;
  EXPECT_EQ(waits_with_message(c.message), 1);
  // Still at the same field, as it was before.
  EXPECT_TRUE(cursor_at(wait, kPlaces[static_cast<std::size_t>(c.field)]));
  const auto [x, y] = kPlaces[static_cast<std::size_t>(c.field)];
  EXPECT_EQ(text_at(static_cast<std::size_t>(wait), x, y, 5), std::string(5, ' '));
  // Gone at the key after (the last field's Enter ends the screen).
  if (static_cast<std::size_t>(wait) + 1 < keys.snapshots.size()) {
    EXPECT_EQ(line(static_cast<std::size_t>(wait) + 1, 25), std::string(80, ' '));
  }
  EXPECT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(keys.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFieldRefuses,
    ::testing::Values(FieldRefusal{"min_not_a_number", 0, "1e3", "NOT A NUMBER - PLEASE RE-ENTER"},
                      FieldRefusal{"min_above_100", 0, "100.1", "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
                      FieldRefusal{"max_negative", 1, "-1", "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
                      FieldRefusal{"max_below_min", 1, "40", "MAX IS BELOW MIN - PLEASE RE-ENTER", "50"},
                      FieldRefusal{"held_negative", 2, "-5", "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER"},
                      FieldRefusal{"held_too_much", 6, "1000000000", "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER"},
                      FieldRefusal{"price_zero", 3, "0", "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER"},
                      FieldRefusal{"price_decimals", 7, "1.23456", "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER"},
                      FieldRefusal{"mm_held_negative", 8, "-0.01", "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER"},
                      FieldRefusal{"new_money_text", 9, "12,5", "NOT A NUMBER - PLEASE RE-ENTER"},
                      FieldRefusal{"new_money_too_much", 9, "-1000000000", "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER"},
                      FieldRefusal{"target_risk_negative", 10, "-2", "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER"},
                      FieldRefusal{"target_return_text", 11, "8%", "NOT A NUMBER - PLEASE RE-ENTER"}),
    [](const ::testing::TestParamInfo<FieldRefusal>& info) { return std::string(info.param.label); });

struct SetRefusal {
  const char* label;
  const char* keys;  // every field of two investments once
  const char* message;
};

void PrintTo(const SetRefusal& c, std::ostream* os) { *os << c.label; }

class SettingsSetRefused : public SettingsScreen, public ::testing::WithParamInterface<SetRefusal> {};

// After the last field: the message, then the entry from the first MIN
// again with every figure kept; Enter through them is refused again, so
// the first MIN is changed to what the set can take.
TEST_P(SettingsSetRefused, StartsAgainAtTheFirstMinWithEveryFigureKept) {
  const SetRefusal& c = GetParam();
  ctx.settings_option = true;
  keys.type(c.keys);
  enters(fields());  // the second pass: Enter keeps every figure
  EXPECT_FALSE(show()) << "refused after each pass, until the keys run out";
  const int wait = wait_with_message(c.message);
  ASSERT_GE(wait, 0) << c.message;
  EXPECT_EQ(waits_with_message(c.message), 2);
  // Back at the first MIN, with what was typed in every field.
  EXPECT_TRUE(cursor_at(wait, kPlaces[0]));
  const std::size_t last = keys.snapshots.size() - 1;
  for (int y : {4, 5, 15, 16, 18}) EXPECT_EQ(line(static_cast<std::size_t>(wait), y), line(last, y)) << y;
  EXPECT_FALSE(ctx.settings.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsSetRefused,
    ::testing::Values(
        SetRefusal{"minimums", "60\r\r\r\r60\r\r\r\r\r\r\r\r", "MINIMUMS ADD UP TO 120.00% - PLEASE RE-ENTER"},
        SetRefusal{"maximums", "\r40\r\r\r\r50\r\r\r\r\r\r\r", "MAXIMUMS ADD UP TO 90.00% - PLEASE RE-ENTER"},
        SetRefusal{"both_targets", "\r\r\r\r\r\r\r\r\r\r8\r9\r",
                   "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER"},
        SetRefusal{"withdrawal", "\r\r100\r\r\r\r\r\r50\r-150.01\r\r\r",
                   "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER"}),
    [](const ::testing::TestParamInfo<SetRefusal>& info) { return std::string(info.param.label); });

TEST_F(SettingsScreen, ARefusedSetIsTakenOnceAFieldIsMended) {
  ctx.settings_option = true;
  // Minimums of 120: after the message, MIN 1 kept, MIN 2 made 40.
  keys.type("60\r\r\r\r60\r\r\r\r\r\r\r\r");
  keys.type("\r\r\r\r40\r\r\r\r\r\r\r\r");
  ASSERT_TRUE(show());
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(ctx.settings->investments[0].min, "60");
  EXPECT_EQ(ctx.settings->investments[1].min, "40");
  EXPECT_EQ(keys.pending(), 0u);
}

TEST_F(SettingsScreen, TheTotalMayNotBeMoreThanTheMost) {
  investments(9);
  ctx.settings_option = true;
  // Every amount at its most: ten of 999999999.99 and as much new money.
  for (int k = 1; k <= 9; ++k) keys.type("\r\r999999999.99\r\r");
  keys.type("999999999.99\r999999999.99\r\r\r");
  EXPECT_FALSE(show());
  EXPECT_EQ(waits_with_message("THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER"), 1);
  EXPECT_FALSE(ctx.settings.has_value());
}

TEST_F(SettingsScreen, FieldsStartWithTheStoredFiguresMatchedByName) {
  investments(3);
  ClientSettings stored;
  stored.investments = {{"INV3", "5", "50", "1234.5", "10.125"}, {"GONE", "1", "2", "3", "4"},
                        {"INV1", "", "", "", ""}};
  stored.mm_held = "100";
  stored.new_money = "-50";
  stored.target_return = "999999";
  store(stored);
  enters(fields());
  ASSERT_TRUE(show());
  // As the file keeps them: limits and amounts with two decimals, a price
  // as typed, a target without the zeros its field has no room for.
  EXPECT_EQ(text_at(0, 27, 4, 41), investment_fields("0.00", "100.00", "", ""));
  EXPECT_EQ(text_at(0, 27, 5, 41), std::string(41, ' ')) << "INV2 has no stored figures";
  EXPECT_EQ(text_at(0, 27, 6, 41), investment_fields("5.00", "50.00", "1234.50", "10.125"));
  EXPECT_EQ(text_at(0, 32, 15, 13), "100.00       ");
  EXPECT_EQ(text_at(0, 32, 16, 13), "-50.00       ");
  EXPECT_EQ(text_at(0, 61, 18, 6), "999999");
  EXPECT_EQ(line(0, 25), std::string(80, ' '));
  // Enter through them keeps them, the name no longer chosen dropped.
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(ctx.settings->investments[2], (InvestmentSettings{"INV3", "5.00", "50.00", "1234.50", "10.125"}));
  EXPECT_EQ(ctx.settings->investments[1], (InvestmentSettings{"INV2", "", "", "", ""}));
  EXPECT_EQ(clientfiles::settings_record(*ctx.settings),
            "1|3|INV1|0.00|100.00|||INV2|0.00|100.00|||INV3|5.00|50.00|1234.50|10.125|100.00|-50.00||999999.00|");
}

TEST_F(SettingsScreen, AFileThatCannotBeReadStartsBlankAndSaysSo) {
  const char* bad_files[] = {
      "AB   FILE \r\n2|2|INV1|0.00|100.00|||INV2|0.00|100.00|||||||\r\n",           // another layout
      "AB   FILE \r\n1|2|INV1|0.00|100.00|||INV2|x|100.00|||||||\r\n",              // a bad figure
      "AB   FILE \r\n1|2|INV1|70.00|100.00|||INV2|70.00|100.00|||||||\r\n",         // minimums of 140
      "AB   FILE \r\n1|2|INV1|12.3456789|100.00|||INV2|0.00|100.00|||||||\r\n",     // no room in its field
  };
  for (const char* bytes : bad_files) {
    dir.write(ctx.files.vfile5, bytes);
    keys.snapshots.clear();
    ctx.settings.reset();
    enters(fields());
    ASSERT_TRUE(show());
    const std::string message = "AB  5 COULD NOT BE READ - ITS SETTINGS START BLANK";
    // On line 24 at every field until the screen is complete, line 25 free
    // for the fields' own messages; then gone.
    for (std::size_t wait = 0; wait < keys.snapshots.size(); ++wait) {
      EXPECT_EQ(line(wait, 24), message + std::string(80 - message.size(), ' ')) << bytes << " at " << wait;
      EXPECT_EQ(line(wait, 25), std::string(80, ' ')) << bytes << " at " << wait;
    }
    EXPECT_EQ(io.model().line_text(24), std::string(80, ' ')) << bytes;
    EXPECT_EQ(text_at(0, 27, 4, 41), std::string(41, ' ')) << bytes;
    ASSERT_TRUE(ctx.settings.has_value());
    EXPECT_EQ(ctx.settings->investments[0], (InvestmentSettings{"INV1", "", "", "", ""}));
    // Replaced only when the run writes its client files, the file as read
    // to be kept beside it.
    EXPECT_EQ(dir.read(ctx.files.vfile5), bytes);
    EXPECT_EQ(ctx.settings_to_keep_as_old, std::optional<std::string>(bytes));
  }
}

// A folder at the name holds nothing to keep: the screen starts blank and
// says so, and no ".old" file is to be made of it.
TEST_F(SettingsScreen, AFolderAtTheSettingsFileStartsBlankWithNothingToKeep) {
  std::filesystem::create_directory(ctx.files.vfile5);
  enters(fields());
  ASSERT_TRUE(show());
  EXPECT_EQ(line(0, 24).substr(0, 50), "AB  5 COULD NOT BE READ - ITS SETTINGS START BLANK");
  EXPECT_FALSE(ctx.settings_to_keep_as_old.has_value());
}

}  // namespace
}  // namespace qv::testing
