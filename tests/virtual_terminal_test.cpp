// The renderer's oracle is strict: what it does not know, or what a real
// terminal would show differently from one kind to another, stops it.
#include "support/virtual_terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/escaped.h"

namespace qv::testing {
namespace {

// From column 1, line 1 of a cleared 10 x 3 terminal.
VirtualTerminal cleared() {
  VirtualTerminal terminal(10, 3);
  terminal.apply("\033[H\033[2J");
  return terminal;
}

TEST(VirtualTerminal, StopsAtWhatItDoesNotKnowOrCannotTellApart) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Several cases depend on the 10 x 3 size and the start in the top left corner: a reverse index
  // scrolls only from the top line, and 11 columns right of column 1 is past column 10. An X in
  // column 10 leaves the cursor after the last column, where neither a carriage return nor more
  // text is accepted.
  const Case cases[] = {
      {"an unknown control sequence", "\033[1S"},
      {"an erase of a whole line", "\033[2K"},
      {"the alternate screen", "\033[?1049h"},
      {"a direct colour", "\033[38;2;1;2;3m"},
      {"an unknown escape sequence", "\0337"},
      {"the line-drawing set", "\033(0"},
      {"shift out", "\016"},
      {"a bell", "\a"},
      {"a tab", "\t"},
      {"a sequence cut off", "\033["},
      {"bytes that are not UTF-8", "\xFF"},
      {"a surrogate in UTF-8", "\xED\xA0\x80"},
      {"a C1 control in UTF-8", "\xC2\x9B"},
      {"padding sent as text would be text, and NUL is no text", std::string(1, '\0')},
      {"a line feed that scrolls", "\033[3;1H\n"},
      {"a reverse index that scrolls", "\033M"},
      {"a move off the screen", "\033[11C"},
      {"a backspace in column 1", "\b"},
      {"a move from after the last column", "\033[1;10HX\r"},
      {"text after the last column", "\033[1;10HXY"},
  };
  for (const Case& c : cases) {
    // Each case needs its own terminal, because one refused sequence stops it for good. The plain
    // "A" below would be accepted on a cleared terminal, so its refusal shows that the stop lasts.
    VirtualTerminal terminal = cleared();
    EXPECT_FALSE(terminal.apply(c.bytes)) << c.what << ": " << escaped(c.bytes);
    EXPECT_NE(terminal.error(), "") << c.what;
    EXPECT_FALSE(terminal.apply("A")) << "it stays stopped after " << c.what;
  }
}

TEST(VirtualTerminal, AppliesTextMovesErasesAndLooks) {
  VirtualTerminal terminal = cleared();
  ASSERT_TRUE(terminal.apply("AB\033[2;3H\033[1;32;44mC\xE2\x96\x91\033[0m\033[1;10HZ\033[1;1HA\033[K\033[3;5H\033[Ay"))
      << terminal.error();
  EXPECT_EQ(terminal.at(1, 1).glyph, U'A');
  EXPECT_EQ(terminal.at(2, 1).glyph, U' ');   // erased
  EXPECT_EQ(terminal.at(10, 1).glyph, U' ');  // erased too
  const Look bold_green_on_blue{true, false, false, false, false, false, false, 2, 4};
  EXPECT_EQ(terminal.at(3, 2), (TerminalCell{U'C', bold_green_on_blue, true}));
  EXPECT_EQ(terminal.at(4, 2), (TerminalCell{U'\u2591', bold_green_on_blue, true}));
  EXPECT_EQ(terminal.at(5, 2).glyph, U'y');
  EXPECT_EQ(terminal.cursor_x(), 6);
  EXPECT_EQ(terminal.cursor_y(), 2);
  std::string error;
  // 92 is the bright form of 32, so green 2 becomes 8 + 2 = 10.
  EXPECT_EQ(look_of("\033[m\033[92m\033[48;5;200m", error).foreground, 10);
  EXPECT_EQ(look_of("\033[m\033[92m\033[48;5;200m", error).background, 200);
  EXPECT_EQ(error, "");
  look_of("\033[mX", error);
  EXPECT_NE(error, "") << "a look that writes text";
}

TEST(VirtualTerminal, AnEraseInAColouredPenLeavesCellsNobodyKnows) {
  VirtualTerminal terminal = cleared();
  ASSERT_TRUE(terminal.apply("\033[2;4H\033[41m\033[K\033[m\033[3;1H\033[K")) << terminal.error();
  EXPECT_TRUE(terminal.at(3, 2).known);
  EXPECT_FALSE(terminal.at(4, 2).known);
  EXPECT_FALSE(terminal.at(10, 2).known);
  EXPECT_TRUE(terminal.at(1, 3).known);
}

TEST(VirtualTerminal, AfterAnotherProgramOnlyAnAbsoluteMoveIsTrusted) {
  VirtualTerminal terminal(10, 3);
  terminal.scramble();
  EXPECT_FALSE(terminal.at(1, 1).known);
  // Run on a copy, since the refusal would stop `terminal` itself before the absolute move below.
  EXPECT_FALSE(VirtualTerminal(terminal).apply("\r"));
  EXPECT_TRUE(terminal.apply("\033[2;2HQ")) << terminal.error();
  EXPECT_EQ(terminal.at(2, 2), (TerminalCell{U'Q', Look{}, true}));
}

}  // namespace
}  // namespace qv::testing
