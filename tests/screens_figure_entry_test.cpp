// The money-market and model entries: a figure no screen can show is refused
// at its field and asked again.
#include <gtest/gtest.h>

#include <string>

#include "screens/figure_entry.h"
#include "support/screen_session.h"

namespace qv::screens {
namespace {

using testing::ScreenSession;

struct RangeCase {
  const char* typed;
  bool in_range;
};

TEST(FigureInRange, FiniteAndBelowAMillionInSize) {
  const RangeCase cases[] = {
      {"50   ", true},  {"-5   ", true},  {"99999", true}, {"1e5  ", true},  {"-1e5 ", true},
      {"abc  ", true},  {"     ", true},  {"", true},       // no number reads as 0
      {"1e6  ", false}, {"-1e6 ", false}, {"1e30 ", false}, {"1e99 ", false}, {"9e9  ", false},
      {"inf  ", false}, {"-inf ", false}, {"nan  ", false}, {"INF  ", false}, {"0x1p9", true},
  };
  for (const RangeCase& c : cases) EXPECT_EQ(figure_in_range(c.typed), c.in_range) << "\"" << c.typed << "\"";
}

TEST(PromptFigure, AnOutOfRangeFigureIsRefusedUntilTheNextKeyAndAskedAgainWithThePreviousValue) {
  ScreenSession s;
  s.io.gotoxy(1, 25);
  s.io.printf("%s", "BEFORE");
  const std::string line25 = s.io.model().line_text(25);
  FigureField field = "40";
  s.keys.type("1e30").enter();  // refused
  s.keys.type("x");              // the next key takes the message away
  s.keys.key(screen::Key::ch(screen::chars::backspace)).type("12").enter();
  prompt_figure(s.io, field, 5, 19);
  EXPECT_STREQ(field, "12   ");
  // The refusal stands while the field is asked again, showing the value it had.
  int asked_again = -1;
  for (std::size_t i = 0; i < s.keys.snapshots.size(); ++i)
    if (s.keys.snapshots[i].line_text(25).rfind("NUMBER OUT OF RANGE - PLEASE RE-ENTER", 0) == 0) {
      asked_again = static_cast<int>(i);
      break;
    }
  ASSERT_GE(asked_again, 0);
  const screen::ScreenModel& shown = s.keys.snapshots[static_cast<std::size_t>(asked_again)];
  EXPECT_EQ(shown.line_text(6).substr(18, 5), "40   ");
  EXPECT_EQ(shown.cursor_y, 6);
  EXPECT_EQ(shown.cursor_x, 19);
  EXPECT_EQ(s.keys.snapshots.at(static_cast<std::size_t>(asked_again) + 1).line_text(25), line25);
  EXPECT_EQ(s.io.model().line_text(25), line25);
}

}  // namespace
}  // namespace qv::screens
