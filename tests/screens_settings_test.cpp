// The CLIENT SETTINGS screen on a scripted keyboard: where everything
// stands, when it is shown, each field's refusal, the checks of the whole
// set at the field where each becomes known, the stored figures and a
// settings file that cannot be read.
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
#include "support/client_settings.h"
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
  EXPECT_EQ(ctx.settings->investments[1], (InvestmentSettings{"INV2", 0, kWholePercent, std::nullopt, std::nullopt}));
  // Captured as completed.
  ASSERT_EQ(ctx.capture.images().size(), 1u);
  EXPECT_EQ(ctx.capture.images()[0][0].substr(0, 22), "CLIENT SETTINGS FOR AB");
}

TEST_F(SettingsScreen, TypedFiguresAreTheSettingsAndTheCaptureShowsThem) {
  ctx.settings_option = true;
  // INV1: 10 to 60, 1,000 held at 12.5; INV2: 20 to 90, nothing; 500 in
  // the money market, 250.5 new, a target risk of 8.
  keys.type("10\r60\r1,000\r12.5\r20\r90\r\r\r500\r250.5\r8\r\r");
  ASSERT_TRUE(show());
  ASSERT_TRUE(ctx.settings.has_value());
  const ClientSettings& s = *ctx.settings;
  // In hundredths of a percent, cents and ten-thousandths.
  EXPECT_EQ(s.investments[0], (InvestmentSettings{"INV1", 1000, 6000, 100000, 125000}));
  EXPECT_EQ(s.investments[1], (InvestmentSettings{"INV2", 2000, 9000, std::nullopt, std::nullopt}));
  EXPECT_EQ(s.mm_held, 50000);
  EXPECT_EQ(s.new_money, 25050);
  EXPECT_EQ(s.target_risk, 800);
  EXPECT_EQ(s.target_return, std::nullopt);
  const std::vector<std::string>& image = ctx.capture.images().at(0);
  EXPECT_EQ(image[3].substr(26, 41), investment_fields("10", "60", "1,000", "12.5"));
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
                      FieldRefusal{"target_return_text", 11, "8%", "NOT A NUMBER - PLEASE RE-ENTER"},
                      FieldRefusal{"min_three_decimals", 0, "0.285", "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"},
                      FieldRefusal{"max_three_decimals", 5, "9.999", "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"},
                      FieldRefusal{"held_three_decimals", 2, "1.005", "AMOUNT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"},
                      FieldRefusal{"held_grouped_wrongly", 6, "12,00", "NOT A NUMBER - PLEASE RE-ENTER"},
                      FieldRefusal{"new_money_three_decimals", 9, "12000.555", "AMOUNT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"},
                      FieldRefusal{"target_three_decimals", 10, "1.125", "TARGET MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"}),
    [](const ::testing::TestParamInfo<FieldRefusal>& info) { return std::string(info.param.label); });

struct SetRefusal {
  const char* label;
  const char* before;  // the keys of every field before the one refused
  int field;           // from 0, in entry order, for two investments
  const char* typed;   // then Enter: refused there
  const char* mended;  // then Enter: taken there
  const char* message;
};

void PrintTo(const SetRefusal& c, std::ostream* os) { *os << c.label; }

class SettingsSetRefused : public SettingsScreen, public ::testing::WithParamInterface<SetRefusal> {};

// A rule of the whole set is held at the field where it becomes known: the
// message there, the field asked again, and mended there; nothing starts
// again.
TEST_P(SettingsSetRefused, AtTheFieldWhereItBecomesKnownAndMendedThere) {
  const SetRefusal& c = GetParam();
  ctx.settings_option = true;
  keys.type(c.before).type(c.typed).enter().type(c.mended).enter();
  enters(fields() - c.field - 1);
  ASSERT_TRUE(show());
  const int wait = wait_with_message(c.message);
  ASSERT_GE(wait, 0) << c.message;
  EXPECT_EQ(waits_with_message(c.message), 1);
  EXPECT_TRUE(cursor_at(wait, kPlaces[static_cast<std::size_t>(c.field)]));
  // Every key used: the entry went on from the mended field to the end.
  EXPECT_EQ(keys.pending(), 0u);
  EXPECT_TRUE(ctx.settings.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsSetRefused,
    ::testing::Values(
        SetRefusal{"minimums", "60\r\r\r\r", 4, "60", "40", "MINIMUMS WOULD ADD UP TO 120.00% - PLEASE RE-ENTER"},
        SetRefusal{"minimums_by_a_hundredth", "33.33\r\r\r\r", 4, "66.68", "66.67",
                   "MINIMUMS WOULD ADD UP TO 100.01% - PLEASE RE-ENTER"},
        SetRefusal{"maximums", "\r40\r\r\r\r", 5, "50", "60", "MAXIMUMS WOULD ADD UP TO 90.00% - PLEASE RE-ENTER"},
        SetRefusal{"maximums_by_a_hundredth", "\r33.33\r\r\r\r", 5, "66.66", "66.67",
                   "MAXIMUMS WOULD ADD UP TO 99.99% - PLEASE RE-ENTER"},
        // A blank TARGET RETURN keeps the target risk.
        SetRefusal{"both_targets", "\r\r\r\r\r\r\r\r\r\r8\r", 11, "9", "",
                   "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER"},
        SetRefusal{"withdrawal", "\r\r100\r\r\r\r\r\r50\r", 9, "-150.01", "-150",
                   "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER"}),
    [](const ::testing::TestParamInfo<SetRefusal>& info) { return std::string(info.param.label); });

// Rows not yet reached do not count: a first MIN of 60 is taken though the
// second row's stored MIN is 60, which is then refused at its own field.
TEST_F(SettingsScreen, MinimumsCountOnlyTheRowsReached) {
  SettingsEntries stored;
  stored.investments = {{"INV1", "", "", "", ""}, {"INV2", "60", "", "", ""}};
  store(testing::settings_of(stored));
  keys.type("60\r\r\r\r").enter().type("40").enter();
  enters(fields() - 5);
  ASSERT_TRUE(show());
  const int wait = wait_with_message("MINIMUMS WOULD ADD UP TO 120.00% - PLEASE RE-ENTER");
  ASSERT_GE(wait, 0);
  EXPECT_TRUE(cursor_at(wait, kPlaces[4]));
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(ctx.settings->investments[0].min, 6000);
  EXPECT_EQ(ctx.settings->investments[1].min, 4000);
  EXPECT_EQ(keys.pending(), 0u);
}

TEST_F(SettingsScreen, TheTotalMayNotBeMoreThanTheMost) {
  investments(9);
  ctx.settings_option = true;
  // Every amount at its most: nine investments and the money market of
  // 999,999,999.99 each make 9,999,999,999.90; new money may add 0.09.
  for (int k = 1; k <= 9; ++k) keys.type("\r\r999999999.99\r\r");
  keys.type("999999999.99\r0.10\r0.09\r\r\r");
  ASSERT_TRUE(show());
  const int wait = wait_with_message("THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER");
  ASSERT_GE(wait, 0);
  EXPECT_EQ(waits_with_message("THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER"), 1);
  EXPECT_TRUE(cursor_at(wait, {32, 16})) << "at NEW MONEY";
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(ctx.settings->new_money, 9);
  EXPECT_EQ(ctx.settings->mm_held, 99999999999);
}

TEST_F(SettingsScreen, FieldsStartWithTheStoredFiguresMatchedByName) {
  investments(3);
  SettingsEntries stored;
  stored.investments = {{"INV3", "5", "50", "1234.5", "10.125"}, {"GONE", "1", "2", "3", "4"},
                        {"INV1", "", "", "", ""}};
  stored.mm_held = "100";
  stored.new_money = "-50";
  stored.target_return = "999999";
  store(testing::settings_of(stored));
  enters(fields());
  ASSERT_TRUE(show());
  // As the file keeps them: limits and amounts with two decimals, a price
  // without the zeros that end it, a target without the zeros its field has
  // no room for.
  EXPECT_EQ(text_at(0, 27, 4, 41), investment_fields("0.00", "100.00", "", ""));
  EXPECT_EQ(text_at(0, 27, 5, 41), std::string(41, ' ')) << "INV2 has no stored figures";
  EXPECT_EQ(text_at(0, 27, 6, 41), investment_fields("5.00", "50.00", "1234.50", "10.125"));
  EXPECT_EQ(text_at(0, 32, 15, 13), "100.00       ");
  EXPECT_EQ(text_at(0, 32, 16, 13), "-50.00       ");
  EXPECT_EQ(text_at(0, 61, 18, 6), "999999");
  EXPECT_EQ(line(0, 25), std::string(80, ' '));
  // Enter through them keeps them, the name no longer chosen dropped.
  ASSERT_TRUE(ctx.settings.has_value());
  EXPECT_EQ(ctx.settings->investments[2], (InvestmentSettings{"INV3", 500, 5000, 123450, 101250}));
  EXPECT_EQ(ctx.settings->investments[1], (InvestmentSettings{"INV2", 0, kWholePercent, std::nullopt, std::nullopt}));
  EXPECT_EQ(clientfiles::settings_record(*ctx.settings),
            "2|3|INV1|0.00|100.00|||INV2|0.00|100.00|||INV3|5.00|50.00|1234.50|10.125|100.00|-50.00||999999.00|||");
}

TEST_F(SettingsScreen, AFileThatCannotBeReadStartsBlankAndSaysSo) {
  const char* bad_files[] = {
      "AB   FILE \r\n3|2|INV1|0.00|100.00|||INV2|0.00|100.00|||||||||\r\n",         // another layout
      "AB   FILE \r\n1|2|INV1|0.00|100.00|||INV2|x|100.00|||||||\r\n",              // a bad figure
      "AB   FILE \r\n1|2|INV1|70.00|100.00|||INV2|70.00|100.00|||||||\r\n",         // minimums of 140
      "AB   FILE \r\n1|2|INV1|12.345|100.00|||INV2|0.00|100.00|||||||\r\n",         // three decimals
      "AB   FILE \r\n2|2|INV1|0.00|100.00|||INV2|0.00|100.00|||||1234567.00|||\r\n",  // no room in its field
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
    EXPECT_EQ(ctx.settings->investments[0], (InvestmentSettings{"INV1", 0, kWholePercent, std::nullopt, std::nullopt}));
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
