// The toolkit's start-up, its key waits with the ALT-X end query, its way
// out, the exit hook, and fdzput's number format.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "support/screen_session.h"
#include "support/screen_text.h"

namespace qv::screen {
namespace {

using qv::testing::ScreenSession;

// This query and the closing line below are both 39 characters wide, so writing the second from
// column 1 covers the first completely. That is why the expected lines add 41 blanks to reach 80.
constexpr const char* kQuery = "          Do you want to terminate? Y,N";
constexpr const char* kGoodbyeLine = " Normal end to this program.           ";

TEST(ToolkitStartUp, SignOnRightJustifiedOnLine25WithABeepThenBlanked) {
  ScriptedBackend keys;
  Screen io(keys);
  // Text on the screen and a raised xgoodbye are planted first, so the later checks prove that
  // w_init resets both and does not merely find them clear.
  io.gotoxy(1, 1);
  io.printf("%s", "left over");
  io.CLR_TONE = 0;
  io.xgoodbye = 1;
  io.w_init();
  ASSERT_EQ(keys.held.size(), 1u);
  const ScreenModel& shown = keys.held.front();
  // 53 blanks, 26 letters and one blank make 80: the sign-on ends in column 79 and leaves column
  // 80 empty. It has to be read from `held`, since the screen is blank again once w_init returns.
  EXPECT_EQ(shown.line_text(25), std::string(53, ' ') + "Orvellan Financial Systems" + " ");
  EXPECT_EQ(shown.at(79, 25).attr, message);
  EXPECT_EQ(keys.beeps, 1);
  for (int y = 1; y <= 24; ++y) EXPECT_EQ(shown.line_text(y), std::string(80, ' ')) << y;
  // Afterwards: all blank, xgoodbye 0, toolkit cursor at (1, 1).
  EXPECT_EQ(testing::screen_text(io.model()), testing::screen_text(ScreenModel()));
  EXPECT_EQ(io.xgoodbye, 0);
  EXPECT_EQ(io.toolkit_cursor(), toolkit_pos(1, 1));
}

TEST(ToolkitExitHook, WritesItsNoticeOnlyWithoutTheOrderlyFlag) {
  ScreenSession s;
  s.io.run_exit_hook();
  EXPECT_EQ(s.text_at(20, 24, 46), "Program exit without using 'goodbye' function ");
  EXPECT_EQ(s.text_at(1, 24, 19), std::string(19, ' '));

  // With xgoodbye set, the hook must leave the screen equal to a fresh ScreenModel.
  ScreenSession orderly;
  orderly.io.xgoodbye = 1;
  orderly.io.run_exit_hook();
  EXPECT_EQ(testing::screen_text(orderly.io.model()), testing::screen_text(ScreenModel()));
}

TEST(ToolkitGoodbye, ShowsTheClosingLineWithoutClearingAndEndsWithStatus0) {
  ScreenSession s;
  s.io.tput(5, 5, "STAYS");
  // run hands back the program's end as a value, empty if the step simply returned, so the status
  // can be checked without ending the test process.
  auto end = s.run([&] { s.io.goodbye(0); });
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(s.io.model().line_text(25), std::string(kGoodbyeLine) + std::string(41, ' '));
  EXPECT_EQ(s.text_at(5, 6, 5), "STAYS");
  EXPECT_EQ(s.io.wherex(), 41);
  EXPECT_EQ(s.io.wherey(), 25);
  EXPECT_EQ(s.io.xgoodbye, 1);
}

// The three toolkit key waits, each as a step that can be run on a session.
struct KeyWait {
  const char* name;
  std::function<void(Screen&)> wait;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyWait's namespace;
// otherwise a failing case would print the parameter's raw bytes.
void PrintTo(const KeyWait& w, std::ostream* os) { *os << w.name; }

class AltXQuery : public ::testing::TestWithParam<KeyWait> {};

TEST_P(AltXQuery, YesEndsWithStatus0AndTheGoodbyeLine) {
  // A special key with scan code 0 has to bring up the query just as ALT-X does.
  for (Key alt_x : {Key::sp(scan::alt_x), Key::sp(0)}) {
    ScreenSession s;
    s.io.tput(8, 8, "SCREEN");
    s.keys.key(alt_x).type("y");
    auto end = s.run([&] { GetParam().wait(s.io); });
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0);
    // One snapshot is taken per key wait: [0] is the wait that ALT-X interrupts, [1] is the query
    // waiting for its answer.
    ASSERT_EQ(s.keys.snapshots.size(), 2u);
    const ScreenModel& asked = s.keys.snapshots[1];
    EXPECT_EQ(asked.line_text(25), std::string(kQuery) + std::string(41, ' '));
    EXPECT_EQ(asked.cursor_y, 25);
    EXPECT_EQ(s.io.model().line_text(25), std::string(kGoodbyeLine) + std::string(41, ' '));
    EXPECT_EQ(s.io.wherex(), 41);
    EXPECT_EQ(s.io.wherey(), 25);
    EXPECT_EQ(s.text_at(8, 9, 6), "SCREEN");  // not cleared
    EXPECT_EQ(s.io.xgoodbye, 1);
  }
}

TEST_P(AltXQuery, OtherAnswersAreRefusedAndNoReturnsToTheWait) {
  ScreenSession s;
  s.io.gotoxy(1, 25);
  s.io.printf("%s", "MESSAGE BEFORE");
  const std::string line25 = s.io.model().line_text(25);
  // Snapshots by index: 0 the wait, 1 the query, 2 after the refused q, 3 after the refused arrow
  // key, 4 back at the wait after N. The "a" then satisfies read_kb and grabchar, while the field
  // also needs the Enter; hence at least five snapshots, not exactly five.
  s.keys.key(Key::sp(scan::alt_x)).type("q").key(Key::sp(scan::up)).type("N").type("a").enter();
  auto end = s.run([&] { GetParam().wait(s.io); });
  ASSERT_FALSE(end.has_value());
  ASSERT_GE(s.keys.snapshots.size(), 5u);
  for (int i : {2, 3}) {
    const std::string refused = s.keys.snapshots[static_cast<std::size_t>(i)].line_text(25);
    EXPECT_EQ(refused.substr(0, 39), kQuery) << i;
    EXPECT_NE(refused.find(" Invalid entry"), std::string::npos) << i;
  }
  EXPECT_EQ(s.keys.snapshots[4].line_text(25), line25);  // back at the wait, line 25 as it was
  EXPECT_EQ(s.io.xgoodbye, 0);
}

// The last argument turns each name into a test name suffix, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Waits, AltXQuery,
    ::testing::Values(KeyWait{"prompt",
                              [](Screen& io) {
                                char data[4] = "AB";
                                io.prompt(data, 3, 5, 5);
                              }},
                      KeyWait{"read_kb", [](Screen& io) { io.read_kb(); }},
                      KeyWait{"grabchar", [](Screen& io) { io.grabchar(); }}),
    [](const ::testing::TestParamInfo<KeyWait>& info) { return std::string(info.param.name); });

TEST(AltXQuery, AtAFieldTheEntryGoesOnAfterNo) {
  ScreenSession s;
  // The "a" is typed before the query and the "b" after it. Both must end up in the field, and the
  // "n" must not, since it answers the query.
  s.keys.type("a").key(Key::sp(scan::alt_x)).type("n").type("b").enter();
  char data[6] = "AB";
  s.io.prompt(data, 5, 5, 5);
  EXPECT_STREQ(data, "ab   ");
}

TEST(ToolkitKeyWaits, ReadKbTakesAnyKeyAndGrabcharReturnsIt) {
  ScreenSession s;
  s.keys.key(Key::sp(scan::f1)).type("z");
  s.io.read_kb();
  EXPECT_EQ(s.keys.pending(), 1u);
  EXPECT_EQ(s.io.grabchar(), 'z');
}

struct FdzCase {
  float value;
  const char* shown;
};

// The width is a minimum: -99.999 rounds to "-100.00", seven characters, and runs one column
// further right. The extra blank compared after each text shows that nothing else was written
// there.
TEST(Fdzput, SixCharactersTwoDecimalsInHighText) {
  const FdzCase cases[] = {{12.5f, " 12.50"}, {-3.456f, " -3.46"}, {0.0f, "  0.00"},
                           {123.456f, "123.46"}, {-99.999f, "-100.00"}};
  for (const FdzCase& c : cases) {
    ScreenSession s;
    s.io.fdzput(6, 10, c.value);
    const std::string want = c.shown;
    EXPECT_EQ(s.text_at(10, 7, static_cast<int>(want.size()) + 1), want + " ") << c.value;
    EXPECT_EQ(s.io.model().at(10, 7).attr, high);
  }
}

TEST(Fdzput, ANumberWiderThanEightCharactersOrNotFiniteShowsNotAvailable) {
  const float inf = std::numeric_limits<float>::infinity();
  // The length after rounding decides: 99999.99 gives eight characters and is shown, but its
  // negative needs nine, as does 100000.00.
  const FdzCase cases[] = {{99999.99f, "99999.99"}, {-9999.99f, "-9999.99"},  // eight characters: shown
                           {-99999.99f, "   N/A"},  {100000.0f, "   N/A"},    {1.0e9f, "   N/A"},
                           {-3.0e38f, "   N/A"},    {inf, "   N/A"},          {-inf, "   N/A"},
                           {std::numeric_limits<float>::quiet_NaN(), "   N/A"}};
  for (const FdzCase& c : cases) {
    ScreenSession s;
    s.io.fdzput(6, 10, c.value);
    const std::string want = c.shown;
    EXPECT_EQ(s.text_at(10, 7, 10), want + std::string(10 - want.size(), ' ')) << c.value;
    // The cursor stops right behind the text: column 18 after eight characters, 16 after the six
    // of "   N/A".
    EXPECT_EQ(s.io.toolkit_cursor().x, 10 + static_cast<int>(want.size())) << c.value;
  }
}

}  // namespace
}  // namespace qv::screen
