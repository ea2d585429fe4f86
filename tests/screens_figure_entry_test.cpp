// The money-market and model entries: a figure no screen can show is refused
// at its field and asked again.
#include <gtest/gtest.h>

#include <string>

#include "screens/figure_entry.h"
#include "support/screen_session.h"

namespace qv::screens {
namespace {

using testing::ScreenSession;

// Checks numeric entry at three levels: figure_in_range judges size alone, figure_refusal picks
// the message for a text or takes it, and prompt_figure asks at the screen until a text is taken.
// The first two run from tables of typed texts. The prompt tests queue their keys before the call,
// since prompt_figure reads them as it runs, then look at the field's final value and at the
// screen snapshots kept along the way. Each session has its own keys and screen.
struct RangeCase {
  const char* typed;
  bool in_range;
};

TEST(FigureInRange, FiniteAndBelowAMillionInSize) {
  // The limit itself is out: 99999 passes and 1e6 does not. Form is not judged here, so 0x1p9,
  // which reads as 512, is in range although figure_refusal turns it away.
  const RangeCase cases[] = {
      {"50   ", true},  {"-5   ", true},  {"99999", true}, {"1e5  ", true},  {"-1e5 ", true},
      {"abc  ", true},  {"     ", true},  {"", true},       // no number reads as 0
      {"1e6  ", false}, {"-1e6 ", false}, {"1e30 ", false}, {"1e99 ", false}, {"9e9  ", false},
      {"inf  ", false}, {"-inf ", false}, {"nan  ", false}, {"INF  ", false}, {"0x1p9", true},
  };
  for (const RangeCase& c : cases) EXPECT_EQ(figure_in_range(c.typed), c.in_range) << "\"" << c.typed << "\"";
}

struct RefusalCase {
  const char* typed;
  FigureKind kind;
  const char* refusal;  // nullptr: taken
};

TEST(FigureRefusal, OnlyAPlainDecimalNumberIsTakenAndAShareIsAtMostTheWhole) {
  constexpr const char* kNotANumber = "NOT A NUMBER - PLEASE RE-ENTER";
  constexpr const char* kOutOfRange = "NUMBER OUT OF RANGE - PLEASE RE-ENTER";
  constexpr const char* kShare = "SHARE MUST BE 100 OR LESS - PLEASE RE-ENTER";
  constexpr FigureKind fig = FigureKind::figure, share = FigureKind::share;
  // Range comes before form: 1e3 is refused as not a number, but 1e30 as out of range. A nan in a
  // share gets the range message too, not the share one. The share bound includes 100, so 100.0 is
  // taken and 100.1 refused.
  const RefusalCase cases[] = {
      {"     ", fig, nullptr},   {"", share, nullptr},     {"40   ", share, nullptr}, {"  4.5", fig, nullptr},
      {"-3.2 ", fig, nullptr},   {"+7   ", fig, nullptr},  {".5   ", fig, nullptr},   {"5.   ", fig, nullptr},
      {" 12  ", fig, nullptr},   {"99999", fig, nullptr},  {"100  ", share, nullptr}, {"100.0", share, nullptr},
      {"-50  ", share, nullptr},  // 0 or less: no mix, as before
      {"150  ", fig, nullptr},    // only a share is bounded
      {"abc  ", fig, kNotANumber}, {"12abc", fig, kNotANumber}, {"1e3  ", fig, kNotANumber},
      {"4,5  ", fig, kNotANumber}, {"40%  ", share, kNotANumber}, {"x30  ", share, kNotANumber},
      {"-    ", fig, kNotANumber}, {".    ", fig, kNotANumber},   {"1.2.3", fig, kNotANumber},
      {"1 2  ", fig, kNotANumber}, {"--1  ", fig, kNotANumber},   {"0x1p9", fig, kNotANumber},
      {"1e30 ", fig, kOutOfRange}, {"inf  ", fig, kOutOfRange},   {"nan  ", share, kOutOfRange},
      {"150  ", share, kShare},    {"100.1", share, kShare},      {"101  ", share, kShare},
  };
  for (const RefusalCase& c : cases) {
    // A null result means the text is taken. The failure message streams got just when that check
    // fails, so it is not null there.
    const char* got = figure_refusal(c.typed, c.kind);
    if (c.refusal == nullptr)
      EXPECT_EQ(got, nullptr) << "\"" << c.typed << "\" refused: " << got;
    else
      EXPECT_STREQ(got, c.refusal) << "\"" << c.typed << "\"";
  }
}

// The keys that refuse one text, then type `accepted`, each ended with Enter.
void refuse_then_type(ScreenSession& s, const char* refused, const char* accepted) {
  s.keys.type(refused).enter();
  s.keys.type("x");  // the next key takes the message away
  // The x has gone into the field, so the backspace must remove it; otherwise the accepted text
  // would start with x and be refused as well.
  s.keys.key(screen::Key::ch(screen::chars::backspace)).type(accepted).enter();
}

// The line-25 text of the first snapshot that shows `message` there, or "".
std::string shown_message(const ScreenSession& s, const std::string& message) {
  for (const auto& shown : s.keys.snapshots)
    if (shown.line_text(25).rfind(message, 0) == 0) return shown.line_text(25);
  return "";
}

TEST(PromptFigure, LettersAreRefusedAsNotANumberAndTheFieldKeepsItsEarlierValue) {
  ScreenSession s;
  FigureField field = "12";
  refuse_then_type(s, "abc", "15");
  prompt_figure(s.io, field, 5, 19, HelpField::money_market_return);
  // The field comes back padded with blanks to five characters.
  EXPECT_STREQ(field, "15   ");
  EXPECT_NE(shown_message(s, "NOT A NUMBER - PLEASE RE-ENTER"), "");
}

TEST(PromptFigure, AShareAboveTheWholeIsRefusedOnlyInAShareField) {
  ScreenSession s;
  FigureField share = "40";
  refuse_then_type(s, "150", "60");
  prompt_figure(s.io, share, 5, 19, HelpField::money_market_share, FigureKind::share);
  EXPECT_STREQ(share, "60   ");
  EXPECT_NE(shown_message(s, "SHARE MUST BE 100 OR LESS - PLEASE RE-ENTER"), "");

  ScreenSession t;
  FigureField figure = "";
  t.keys.type("150").enter();
  // No kind is given here, and 150 is taken: the default is a plain figure without the share
  // bound.
  prompt_figure(t.io, figure, 5, 19, HelpField::model_market_return);
  EXPECT_STREQ(figure, "150  ");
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
  prompt_figure(s.io, field, 5, 19, HelpField::money_market_return);
  EXPECT_STREQ(field, "12   ");
  // The refusal stands while the field is asked again, showing the value it had.
  int asked_again = -1;
  for (std::size_t i = 0; i < s.keys.snapshots.size(); ++i)
    if (s.keys.snapshots[i].line_text(25).rfind("NUMBER OUT OF RANGE - PLEASE RE-ENTER", 0) == 0) {
      asked_again = static_cast<int>(i);
      break;
    }
  // The index is used below, so a refusal that never showed must end the test here.
  ASSERT_GE(asked_again, 0);
  const screen::ScreenModel& shown = s.keys.snapshots[static_cast<std::size_t>(asked_again)];
  EXPECT_EQ(shown.line_text(6).substr(18, 5), "40   ");
  EXPECT_EQ(shown.cursor_y, 6);
  EXPECT_EQ(shown.cursor_x, 19);
  // One key later the message is gone and the earlier text is back.
  EXPECT_EQ(s.keys.snapshots.at(static_cast<std::size_t>(asked_again) + 1).line_text(25), line25);
  EXPECT_EQ(s.io.model().line_text(25), line25);
}

}  // namespace
}  // namespace qv::screens
