// Field entry through prompt(): what the caller's buffer holds afterwards,
// what the field shows, and the keys that edit it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/screen_session.h"
#include "support/screen_text.h"

namespace qv::screen {
namespace {

using qv::testing::ScreenSession;

constexpr Key kEnter = Key::ch(chars::enter);
constexpr Key kCtrlEnter = Key::ch(chars::ctrl_enter);
constexpr Key kEsc = Key::ch(chars::esc);
constexpr Key kBackspace = Key::ch(chars::backspace);
constexpr Key kCtrlBackspace = Key::ch(chars::ctrl_backspace);
constexpr Key kTab = Key::ch(chars::tab);
constexpr Key kShiftTab = Key::sp(scan::shift_tab);
constexpr Key kLeft = Key::sp(scan::left);
constexpr Key kRight = Key::sp(scan::right);
constexpr Key kUp = Key::sp(scan::up);
constexpr Key kEnd = Key::sp(scan::end);
constexpr Key kHome = Key::sp(scan::home);
constexpr Key kIns = Key::sp(scan::ins);
constexpr Key kDel = Key::sp(scan::del);
constexpr Key kF2 = Key::sp(scan::f2);
// The function keys' scan codes follow one another, so F3 is two after F1.
constexpr Key kF3 = Key::sp(scan::f1 + 2);
constexpr Key kF10 = Key::sp(scan::f10);
// This stands for a special key that entry doesn't know: it ends the field with result -1 and
// leaves the buffer unchanged.
constexpr Key kAltA = Key::sp(30);
constexpr Key kCtrlA = Key::ch(1);
constexpr Key c(char ch) { return Key::ch(static_cast<std::uint8_t>(ch)); }

// The caller's buffer: the initial text, its terminator, then guard bytes
// that entry must never touch. Entry is always for 5 characters.
constexpr int kLength = 5;
// Five characters, the terminator and three guard bytes make 9.
constexpr std::size_t kBuffer = 9;

// Copying size() + 1 characters takes the terminator along, so "AB" gives AB, a zero byte and six
// '#'. The initial text may have at most 8 characters; a longer one would make the string grow
// past kBuffer.
std::string buffer_from(const std::string& initial) {
  std::string b(kBuffer, '#');
  b.replace(0, initial.size() + 1, initial.c_str(), initial.size() + 1);
  return b;
}

struct EntryCase {
  const char* name;
  std::string initial;
  std::vector<Key> keys;
  // This has to be a std::string built from an s literal, because the expected bytes contain a
  // zero in the middle and a plain C string would end there.
  std::string want;  // the 9 bytes of the buffer afterwards
};

void PrintTo(const EntryCase& e, std::ostream* os) { *os << e.name; }

class PromptEntry : public ::testing::TestWithParam<EntryCase> {};

// Each case must use up its script exactly. Too few keys show up in the value returned by run(),
// too many in pending(). prompt() returns 0 in every case here, even for keys where accept()
// reports 1 or -1, so a caller of prompt() can't tell from the result how entry ended.
TEST_P(PromptEntry, LeavesTheBufferAsExpected) {
  const EntryCase& e = GetParam();
  ScreenSession s;
  for (Key k : e.keys) s.keys.key(k);
  std::string buffer = buffer_from(e.initial);
  auto end = s.run([&] { EXPECT_EQ(s.io.prompt(buffer.data(), kLength, 10, 20), 0); });
  ASSERT_FALSE(end.has_value()) << "entry waited for more keys than the script has";
  EXPECT_EQ(s.keys.pending(), 0u) << "entry ended before the script did";
  // Comparing all 9 bytes covers the blank filling, the terminator at index 5 and the guard bytes
  // behind it. When nothing is stored, the old terminator at index 2 and the '#' after it must
  // still be there.
  EXPECT_EQ(buffer, std::string(e.want.data(), kBuffer));
}

using std::string_literals::operator""s;

// Entry ends by itself when a character goes into the last position, not when the text fills the
// field: "XABCD" occupies all five cells, but the cursor is at 1, so Enter is still needed. In the
// Tab case, a leaves the cursor at 1, Tab stops at 4, and b ends entry there without Enter. Ins,
// Esc and F3 as first key keep the start value, whereas Ctrl-A blanks it although the key itself
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, PromptEntry,
    ::testing::Values(
        EntryCase{"EnterKeepsTheValueBlankFilled", "AB", {kEnter}, "AB   \0###"s},
        EntryCase{"TypingReplacesTheValue", "AB", {c('X'), kEnter}, "X    \0###"s},
        EntryCase{"FullFieldEndsWithoutEnter", "AB", {c('a'), c('b'), c('c'), c('d'), c('e')}, "abcde\0###"s},
        EntryCase{"UpFirstGivesBlanks", "AB", {kUp}, "     \0###"s},
        EntryCase{"EndFirstGivesBlanks", "AB", {kEnd}, "     \0###"s},
        EntryCase{"HomeFirstGivesBlanks", "AB", {kHome}, "     \0###"s},
        EntryCase{"LeavingKeyKeepsWhatWasTyped", "AB", {c('x'), c('y'), kF10}, "xy   \0###"s},
        EntryCase{"CtrlEnterLeavesTheBufferAlone", "AB", {kCtrlEnter}, "AB\0######"s},
        EntryCase{"CtrlEnterDiscardsTyping", "AB", {c('x'), c('y'), kCtrlEnter}, "AB\0######"s},
        EntryCase{"UnknownSpecialKeyLeavesTheBufferAlone", "AB", {c('x'), kAltA}, "AB\0######"s},
        EntryCase{"LeadingBlanksOfTheValueDropped", "  AB", {kEnter}, "AB   \0###"s},
        EntryCase{"LeadingBlanksTypedDropped", "AB", {c(' '), c(' '), c('q'), kEnter}, "q    \0###"s},
        EntryCase{"CaseIsKept", "", {c('a'), c('B'), kEnter}, "aB   \0###"s},
        EntryCase{"EscNeitherBlanksNorEnds", "AB", {kEsc, kEnter}, "AB   \0###"s},
        EntryCase{"InsFirstKeepsTheValueAndOverwrites", "AB", {kIns, c('X'), kEnter}, "XB   \0###"s},
        EntryCase{"InsertIsTheStartSetting", "AB", {c('a'), c('b'), c('c'), kLeft, kLeft, c('Z'), kEnter},
                  "aZbc \0###"s},
        EntryCase{"InsSwitchesToOverwriting", "AB", {c('a'), c('b'), c('c'), kLeft, kLeft, kIns, c('Z'), kEnter},
                  "aZc  \0###"s},
        EntryCase{"OverwriteIntoLastPositionEnds", "AB", {kIns, c('1'), c('2'), c('3'), c('4'), c('5')},
                  "12345\0###"s},
        EntryCase{"InsertDropsTheLastCharacter", "ABCD", {kIns, kIns, c('X'), kEnter}, "XABCD\0###"s},
        EntryCase{"BackspaceDeletesBefore", "AB", {c('a'), c('b'), c('c'), kBackspace, kEnter}, "ab   \0###"s},
        EntryCase{"BackspaceFirstBlanks", "AB", {kBackspace, kEnter}, "     \0###"s},
        EntryCase{"DelDeletesUnder", "AB", {c('a'), c('b'), c('c'), kLeft, kLeft, kDel, kEnter}, "ac   \0###"s},
        EntryCase{"DelFirstBlanks", "AB", {kDel, kEnter}, "     \0###"s},
        EntryCase{"TabMovesFourIntoTheLastPosition", "AB", {c('a'), kTab, c('b')}, "a   b\0###"s},
        EntryCase{"ShiftTabMovesFourBack", "AB", {c('a'), c('b'), c('c'), c('d'), kShiftTab, c('Z'), kEnter},
                  "Zabcd\0###"s},
        EntryCase{"RightStopsAtTheLastPosition", "AB", {c('a'), kRight, kRight, kRight, kRight, kRight, c('b')},
                  "a   b\0###"s},
        EntryCase{"CtrlBackspaceBlanksTheField", "AB", {c('a'), c('b'), kCtrlBackspace, c('d'), kEnter},
                  "d    \0###"s},
        EntryCase{"F2BringsBackTheStartValue", "AB", {c('x'), c('y'), kF2, kEnter}, "AB   \0###"s},
        EntryCase{"F3IsRefusedAndEntryGoesOn", "AB", {kF3, c('X'), kEnter}, "XAB  \0###"s},
        EntryCase{"ControlCharacterBlanksThenIsRefused", "AB", {kCtrlA, c('q'), kEnter}, "q    \0###"s}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// accept() takes its position from the toolkit cursor, hence the set_crsr before it. With a length
// of 3, the third letter fills the field and gives 0, just as Enter does. The buffer is declared
// inside the loop so that each ending starts from "AB".
TEST(FieldEntry, ResultTellsHowEntryEnded) {
  struct Ending {
    std::vector<Key> keys;
    int result;
  };
  const Ending endings[] = {{{kEnter}, 0},     {{c('a'), c('b'), c('c')}, 0}, {{kUp}, 1},
                            {{kCtrlEnter}, 1}, {{kF10}, 1},                    {{kAltA}, -1}};
  for (const Ending& e : endings) {
    ScreenSession s;
    for (Key k : e.keys) s.keys.key(k);
    char data[4] = "AB";
    s.io.set_crsr(3, 3);
    EXPECT_EQ(s.io.accept(data, reverse, 3), e.result) << e.keys.size() << " keys";
  }
}

// The allocation is exactly six bytes, all of them text, so a search for a terminator would run
// past its end. Only the first five, "  ABC", count as the value; without the leading blanks they
// become "ABC  ", and the terminator replaces the D.
TEST(FieldEntry, ReadsNoFurtherThanTheFieldWhenTheBufferHasNoTerminator) {
  ScreenSession s;
  s.keys.enter();
  char* data = new char[kLength + 1];
  std::memcpy(data, "  ABCD", kLength + 1);  // no terminator anywhere
  s.io.prompt(data, kLength, 5, 5);
  EXPECT_EQ(std::string(data), "ABC  ");
  delete[] data;
}

TEST(FieldEntry, ShowsTheValueWithoutLeadingBlanksInReverseAtTheCursor) {
  ScreenSession s;
  s.keys.enter();
  char data[7] = "  AB";
  s.io.prompt(data, 6, 10, 20);
  ASSERT_FALSE(s.keys.snapshots.empty());
  // A snapshot is the screen as it was when a key was asked for, so the first one shows the field
  // before any key has acted.
  const ScreenModel& shown = s.keys.snapshots.front();
  EXPECT_EQ(shown.line_text(11).substr(19, 6), "AB    ");
  for (int x = 20; x < 26; ++x) EXPECT_EQ(shown.at(x, 11).attr, reverse) << x;
  // The cells on both sides of the field keep the console attribute, so the reverse area is
  // exactly as wide as the field.
  EXPECT_EQ(shown.at(19, 11).attr, console);
  EXPECT_EQ(shown.at(26, 11).attr, console);
  EXPECT_EQ(shown.cursor_x, 20);
  EXPECT_EQ(shown.cursor_y, 11);
}

TEST(FieldEntry, EndsWithTheFinalTextInReverseAndTheCursorJustAfterTheField) {
  ScreenSession s;
  s.keys.type("hi").enter();
  char data[6] = "AB";
  s.io.prompt(data, 5, 10, 20);
  EXPECT_EQ(s.text_at(20, 11, 5), "hi   ");
  for (int x = 20; x < 25; ++x) EXPECT_EQ(s.io.model().at(x, 11).attr, reverse) << x;
  // The cursor goes to 20 + 5 = 25, counted from the field's length and not from the two letters
  // typed.
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(10, 25));
  EXPECT_EQ(s.io.wherex(), 25);
  EXPECT_EQ(s.io.wherey(), 11);
}

// The field covers columns 76 to 80 of row 23. The position after it is column 81, which carries
// to row 24 and so wraps to row 1, column 1.
TEST(FieldEntry, FieldEndingInColumn80LeavesTheCursorOnTheNextRow) {
  ScreenSession s;
  s.keys.enter();
  char data[6] = "AB";
  s.io.prompt(data, 5, 23, 76);
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(1, 1));
}

// Buffer and screen differ on purpose here: the buffer keeps its leading blank because nothing is
// stored, while the field shows the value with that blank dropped.
TEST(FieldEntry, AfterCtrlEnterTheFieldShowsTheValueItStartedWith) {
  ScreenSession s;
  s.keys.type("xyz").key(kCtrlEnter);
  char data[6] = " AB";
  s.io.prompt(data, 5, 4, 4);
  EXPECT_STREQ(data, " AB");
  EXPECT_EQ(s.text_at(4, 5, 5), "AB   ");
  EXPECT_EQ(s.io.model().at(4, 5).attr, reverse);
}

TEST(FieldEntry, F2ShowsTheStartValueAgain) {
  ScreenSession s;
  s.keys.type("xyz").key(kF2).enter();
  char data[6] = "AB";
  s.io.prompt(data, 5, 4, 4);
  // Five keys give five snapshots, each taken before its key: index 3 shows the field before F2
  // and index 4 the field after it.
  ASSERT_EQ(s.keys.snapshots.size(), 5u);
  EXPECT_EQ(s.keys.snapshots[3].line_text(5).substr(3, 5), "xyz  ");
  EXPECT_EQ(s.keys.snapshots[4].line_text(5).substr(3, 5), "AB   ");
  EXPECT_EQ(s.keys.snapshots[4].cursor_x, 4);
}

TEST(FieldEntry, InvalidFunctionKeyShowsOnLine25UntilTheNextKey) {
  ScreenSession s;
  s.io.gotoxy(1, 25);
  s.io.printf("%s", "EARLIER MESSAGE LINE TEXT");
  const std::string line25 = s.io.model().line_text(25);
  s.keys.key(kF3).key(Key::ch(2)).type("a").enter();
  char data[6] = "AB";
  s.io.prompt(data, 5, 4, 4);
  ASSERT_EQ(s.keys.snapshots.size(), 4u);
  EXPECT_EQ(s.keys.snapshots[0].line_text(25), line25);
  EXPECT_EQ(s.keys.snapshots[1].line_text(25).substr(0, 20), "Invalid function key");
  EXPECT_EQ(s.keys.snapshots[2].line_text(25).substr(0, 20), "Invalid function key");  // Ctrl-B too
  EXPECT_EQ(s.keys.snapshots[3].line_text(25), line25);
  EXPECT_EQ(s.io.model().line_text(25), line25);
  // F3 was the first key, so Ctrl-B no longer counts as one and doesn't blank the value. The a is
  // inserted before "AB".
  EXPECT_STREQ(data, "aAB  ");  // a function key first does not blank the field
}

TEST(FieldEntry, DrawsNothingOnLine1UnlessEscIsPressed) {
  ScreenSession s;
  s.keys.type("ab").key(kLeft).key(kIns).key(kF3).key(kTab).key(kF2).enter();
  char data[9] = "XY";
  s.io.prompt(data, 8, 1, 1);
  for (const ScreenModel& shown : s.keys.snapshots) EXPECT_EQ(shown.line_text(1), std::string(80, ' '));
  EXPECT_EQ(s.io.model().line_text(1), std::string(80, ' '));

  // The second session goes on with the buffer the first one left: F2 brought "XY" back, and Enter
  // stored it filled with blanks to 8 characters.
  ScreenSession esc;
  esc.keys.key(kEsc).key(kIns).enter();
  esc.io.prompt(data, 8, 1, 1);
  ASSERT_EQ(esc.keys.snapshots.size(), 3u);
  EXPECT_NE(esc.keys.snapshots[1].line_text(1).find("INSERT"), std::string::npos);
  EXPECT_NE(esc.keys.snapshots[2].line_text(1).find("OVERWRITE"), std::string::npos);  // follows Ins
  EXPECT_STREQ(data, "XY      ");
}

TEST(FieldEntry, StatusLineGoesWhenTheFieldEndsAndLine1IsAsItWas) {
  ScreenSession s;
  s.io.gotoxy(1, 1);
  s.io.printf("%s", "MODEL PORTFOLIO");
  const ScreenModel before = s.io.model();
  s.keys.key(kEsc).key(kIns).type("7").enter();
  char data[6] = "AB";
  s.io.prompt(data, 5, 1, 24);
  ASSERT_EQ(s.keys.snapshots.size(), 4u);
  // rfind with start position 0 can match only at the beginning, so a result of 0 means the line
  // starts with this text.
  EXPECT_EQ(s.keys.snapshots[1].line_text(1).rfind(" Field entry: INSERT", 0), 0u);
  EXPECT_EQ(s.keys.snapshots[3].line_text(1).rfind(" Field entry: OVERWRITE", 0), 0u);
  for (int x = 1; x <= kColumns; ++x) EXPECT_EQ(s.io.model().at(x, 1), before.at(x, 1)) << x;
  // Neither Esc nor Ins used up the value, and Ins switched to overwriting, so the 7 replaces the
  // A and the B stays.
  EXPECT_STREQ(data, "7B   ");
}

// These endings differ in result and in whether the text is stored, and a full field ends without
// any leaving key. The status line has to be removed on each of these ways out.
TEST(FieldEntry, StatusLineGoesWhateverEndsTheField) {
  for (Key ending : {kCtrlEnter, kUp, kAltA}) {
    ScreenSession s;
    s.keys.key(kEsc).key(ending);
    char data[6] = "AB";
    s.io.prompt(data, 5, 3, 3);
    EXPECT_EQ(s.io.model().line_text(1), std::string(80, ' ')) << int(ending.scan);
  }
  ScreenSession full;
  full.keys.key(kEsc).type("abcde");  // a full field ends by itself
  char data[6] = "AB";
  full.io.prompt(data, 5, 3, 3);
  EXPECT_EQ(full.io.model().line_text(1), std::string(80, ' '));
}

TEST(FieldEntry, HelpWindowRestoresWhatItCovered) {
  ScreenSession s;
  // Each row gets its own letter, from b in row 1 to x in row 23, so a line restored in the wrong
  // place would be noticed.
  for (int row = 1; row <= 23; ++row) s.io.tput(row, 1, std::string(80, static_cast<char>('a' + row % 26)).c_str());
  s.io.gotoxy(30, 12);
  s.io.printf("%s", "console text under the window");
  s.keys.key(Key::sp(scan::f1)).type("q").enter();
  char data[6] = "AB";
  s.io.set_crsr(2, 40);
  // The copy is taken after the cursor and all the text are in place but before prompt() draws the
  // field, so the field's five cells have to be left out of the comparison.
  const ScreenModel before = s.io.model();
  s.io.prompt(data, 5, 2, 40);
  ASSERT_EQ(s.keys.snapshots.size(), 3u);
  const std::string help = testing::screen_text(s.keys.snapshots[1]);
  for (const char* words : {"Ctrl-U", "Ctrl-J", "Esc x", "F2", "Ins"})
    EXPECT_NE(help.find(words), std::string::npos) << words;
  const ScreenModel& after_help = s.keys.snapshots[2];
  for (int y = 1; y <= kLines; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      if (y == 3 && x >= 40 && x < 45) continue;  // the field itself
      EXPECT_EQ(after_help.at(x, y), before.at(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(after_help.cursor_x, 40);
  EXPECT_EQ(after_help.cursor_y, 3);
  EXPECT_STREQ(data, "AB   ");  // the key closing the window is not typed into the field
}

// The window covers 62 columns from column 10, and its height follows the number of help lines
// shown. The lines offered exceed the limit by three, and the first is too wide, so both ways of
// cutting are exercised.
TEST(FieldEntry, HelpWindowShowsTheFieldsOwnLinesAsFarAsTheyFit) {
  ScreenSession s;
  for (int row = 1; row <= 23; ++row) s.io.tput(row, 1, std::string(80, static_cast<char>('a' + row % 26)).c_str());
  std::vector<std::string> own;
  for (int i = 1; i <= Toolkit::kFieldHelpLines + 3; ++i) own.push_back("line " + std::to_string(i));
  own[0] += std::string(Toolkit::kFieldHelpWidth, 'x');  // cut at the window's edge
  s.io.set_field_help(own);
  s.keys.key(Key::sp(scan::f1)).type("q").enter();
  char data[6] = "AB";
  const ScreenModel before = s.io.model();
  s.io.prompt(data, 5, 2, 40);
  ASSERT_EQ(s.keys.snapshots.size(), 3u);
  const ScreenModel& help = s.keys.snapshots[1];
  // Twelve lines of its own help, a divider, nine of the field's, the bottom:
  // the window rises to line 2 and ends on line 24.
  EXPECT_EQ(help.line_text(2).substr(9, 24), "+--------------------- F");
  EXPECT_EQ(help.line_text(14).substr(9, 62), "|" + std::string(60, '-') + "|");
  EXPECT_EQ(help.line_text(15).substr(9, 62), "|  line 1" + std::string(52, 'x') + "|");
  EXPECT_EQ(help.line_text(23).substr(9, 62), "|  line 9" + std::string(52, ' ') + "|");
  EXPECT_EQ(help.line_text(24).substr(9, 4), "+---");
  // Searching the whole screen shows that the tenth line was dropped and not drawn somewhere else.
  EXPECT_EQ(testing::screen_text(help).find("line 10"), std::string::npos);
  EXPECT_EQ(help.line_text(25), before.line_text(25));
  const ScreenModel& after = s.keys.snapshots[2];
  for (int y = 1; y <= kLines; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      if (y == 3 && x >= 40 && x < 45) continue;  // the field itself
      EXPECT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
    }
  }

  // Taken away, the window is the usual one again.
  s.io.set_field_help({});
  s.keys.key(Key::sp(scan::f1)).type("q").enter();
  s.io.prompt(data, 5, 2, 40);
  // Snapshots go on collecting across both prompts: 0 to 2 belong to the first, so index 4 is the
  // second one with its help open.
  const std::string usual = testing::screen_text(s.keys.snapshots[4]);
  EXPECT_EQ(usual.find("line 1"), std::string::npos);
  EXPECT_EQ(s.keys.snapshots[4].line_text(6).substr(9, 4), "+---");
  EXPECT_EQ(s.keys.snapshots[4].line_text(18).substr(9, 4), "+---");
}

// The first field ends while overwriting. In the second, F3 comes first so that X doesn't replace
// the value; the X then shows the mode, since inserting gives "XAB" and overwriting would give
// "XB".
TEST(FieldEntry, EveryFieldStartsInserting) {
  ScreenSession s;
  s.keys.key(kIns).enter();
  s.keys.key(kF3).type("X").enter();
  char first[6] = "AB";
  char second[6] = "AB";
  s.io.prompt(first, 5, 3, 3);
  s.io.prompt(second, 5, 4, 3);
  EXPECT_STREQ(second, "XAB  ");
}

// Unlike positioned text, which continues below its starting column, a field continues at column
// 1. Of the 7 cells, four fit in columns 77 to 80 and three go to the next row. The cursor after
// the field is 77 + 7 = 84, which is column 4 of row 6.
TEST(FieldEntry, FieldPastColumn80ContinuesOnTheNextRow) {
  ScreenSession s;
  s.keys.type("abcdef").enter();
  char data[8] = "";
  s.io.prompt(data, 7, 5, 77);
  EXPECT_STREQ(data, "abcdef ");
  EXPECT_EQ(s.text_at(77, 6, 4), "abcd");
  EXPECT_EQ(s.text_at(1, 7, 3), "ef ");
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(6, 4));
}

}  // namespace
}  // namespace qv::screen
