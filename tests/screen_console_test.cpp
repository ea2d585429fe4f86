// Console operations: output at the cursor, cursor placement, key reads and
// reading the cells back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/screen_session.h"
#include "support/screen_text.h"

namespace qv::screen {
namespace {

using qv::testing::ScreenSession;

TEST(ConsolePrintf, WritesAtTheCursorAndWrapsAfterColumn80) {
  ScreenSession s;
  s.io.gotoxy(78, 3);
  EXPECT_EQ(s.io.printf("%d-%s", 12, "AB"), 5);
  EXPECT_EQ(s.text_at(78, 3, 3), "12-");
  EXPECT_EQ(s.text_at(1, 4, 2), "AB");
  EXPECT_EQ(s.io.wherex(), 3);
  EXPECT_EQ(s.io.wherey(), 4);
}

TEST(ConsolePrintf, TextLongerThanAnyScreenLineIsWrittenWhole) {
  // Ten full lines, one letter to a line: more than the buffer that
  // holds an ordinary line of output, so the long path must give every byte.
  std::string text;
  for (int line = 0; line < 10; ++line) text += std::string(80, static_cast<char>('A' + line));
  ScreenSession s;
  s.io.gotoxy(1, 3);
  EXPECT_EQ(s.io.printf("%s%d", text.c_str(), 7), 801);
  for (int line = 0; line < 10; ++line)
    EXPECT_EQ(s.text_at(1, 3 + line, 80), std::string(80, static_cast<char>('A' + line))) << line;
  EXPECT_EQ(s.text_at(1, 13, 2), "7 ");
}

TEST(ConsolePrintf, NewlineGoesToColumn1OfTheNextLine) {
  ScreenSession s;
  s.io.gotoxy(10, 5);
  s.io.printf("AB\nCD");
  EXPECT_EQ(s.text_at(10, 5, 2), "AB");
  EXPECT_EQ(s.text_at(1, 6, 2), "CD");
  EXPECT_EQ(s.io.wherex(), 3);
}

// The stops are columns 1, 9, 17 and so on. After A the cursor stands at 10, so the second tab
// leads to 17.
TEST(ConsolePrintf, TabStopsEveryEightColumns) {
  ScreenSession s;
  s.io.gotoxy(1, 2);
  s.io.printf("\tA\tB");
  EXPECT_EQ(s.io.model().at(9, 2).ch, 'A');
  EXPECT_EQ(s.io.model().at(17, 2).ch, 'B');
  s.io.gotoxy(8, 3);
  s.io.printf("\tC");  // from column 8 the next stop is 9
  EXPECT_EQ(s.io.model().at(9, 3).ch, 'C');
  s.io.gotoxy(75, 4);
  // From column 75 the next stop would be 81, so the tab goes to column 1 of the line below.
  s.io.printf("\tD");  // no stop left on the line
  EXPECT_EQ(s.io.model().at(1, 5).ch, 'D');
}

TEST(ConsolePrintf, OutputPastLine25ScrollsTheWholeScreenUp) {
  ScreenSession s;
  s.io.gotoxy(1, 1);
  s.io.printf("TOP");
  s.io.gotoxy(1, 2);
  s.io.printf("SECOND");
  s.io.gotoxy(1, 25);
  s.io.printf("LAST\nNEW");
  EXPECT_EQ(s.text_at(1, 1, 6), "SECOND");
  EXPECT_EQ(s.text_at(1, 24, 4), "LAST");
  EXPECT_EQ(s.text_at(1, 25, 4), "NEW ");
  EXPECT_EQ(s.io.wherey(), 25);
}

TEST(ConsolePrintf, TheLastCellOfTheScreenScrollsOnceWritten) {
  ScreenSession s;
  s.io.gotoxy(1, 2);
  s.io.printf("MARK");
  s.io.gotoxy(80, 25);
  s.io.printf("Z");
  EXPECT_EQ(s.io.model().at(80, 24).ch, 'Z');
  EXPECT_EQ(s.text_at(1, 1, 4), "MARK");
  EXPECT_EQ(s.io.wherex(), 1);
  EXPECT_EQ(s.io.wherey(), 25);
}

// The bell takes no cell, so B lands right after A. The backspace returns to the X in column 7,
// and C overwrites it.
TEST(ConsolePrintf, BellBeepsAndBackspaceStepsBackInsteadOfWriting) {
  ScreenSession s;
  const int beeps = s.keys.beeps;
  s.io.gotoxy(5, 5);
  s.io.printf("A\aBX\bC");
  EXPECT_EQ(s.text_at(5, 5, 4), "ABC ");
  EXPECT_EQ(s.keys.beeps, beeps + 1);
  s.io.gotoxy(1, 6);
  s.io.printf("\bD");  // not back past column 1
  EXPECT_EQ(s.text_at(1, 6, 1), "D");
}

TEST(ConsolePrintf, LongOutputIsWrittenWhole) {
  ScreenSession s;
  const std::string line(80 * 30, 'x');
  s.io.gotoxy(1, 1);
  EXPECT_EQ(s.io.printf("%s", line.c_str()), 80 * 30);
  for (int y = 1; y <= 24; ++y) EXPECT_EQ(s.io.model().line_text(y), std::string(80, 'x')) << y;
  EXPECT_EQ(s.io.model().line_text(25), std::string(80, ' '));
}

TEST(ConsoleGotoxy, OutsideTheScreenLeavesTheCursor) {
  ScreenSession s;
  // Starting from the far corner tells a refused move from a clamped one: clamping 81,5 would give
  // 80,5 and change the line.
  s.io.gotoxy(80, 25);
  EXPECT_EQ(s.io.wherex(), 80);
  EXPECT_EQ(s.io.wherey(), 25);
  const int outside[][2] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {-1, -1}};
  for (const auto& p : outside) {
    s.io.gotoxy(p[0], p[1]);
    EXPECT_EQ(s.io.wherex(), 80) << p[0] << "," << p[1];
    EXPECT_EQ(s.io.wherey(), 25) << p[0] << "," << p[1];
  }
}

TEST(ConsoleClrscr, BlanksAll25Lines) {
  ScreenSession s;
  s.io.gotoxy(1, 1);
  s.io.printf("X");
  s.io.tput(23, 1, "Y");
  s.io.gotoxy(1, 25);
  s.io.printf("Z");
  s.io.clrscr();
  EXPECT_EQ(testing::screen_text(s.io.model()), testing::screen_text(ScreenModel()));
}

TEST(ConsoleGettext, CopiesCharacterAndAttributePairsLineByLine) {
  ScreenSession s;
  s.io.tput(1, 79, "AB");   // line 2, columns 79..80
  s.io.gotoxy(79, 3);
  s.io.printf("CD");        // line 3
  std::array<std::uint8_t, 9> buffer{};
  buffer.fill(0xEE);
  // Two lines of two cells at two bytes each fill eight bytes. The ninth must keep its 0xEE, which
  // shows that nothing is written past the rectangle.
  EXPECT_EQ(s.io.gettext(79, 2, 80, 3, buffer.data()), 1);
  const std::array<std::uint8_t, 9> want{'A', high, 'B', high, 'C', console, 'D', console, 0xEE};
  EXPECT_EQ(buffer, want);
}

// A column outside 1 to 80, a line outside 1 to 25 or corners in reverse order give 0, while the
// single last cell is still accepted.
TEST(ConsoleGettext, RefusesRectanglesOffTheScreenAndCopiesNothing) {
  ScreenSession s;
  const int bad[][4] = {{81, 1, 81, 1}, {1, 1, 81, 1}, {1, 26, 1, 26}, {1, 1, 1, 26},
                        {5, 1, 4, 1},   {1, 5, 1, 4},  {0, 1, 1, 1},   {1, 0, 1, 1}};
  for (const auto& r : bad) {
    std::array<std::uint8_t, 4> buffer{0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(s.io.gettext(r[0], r[1], r[2], r[3], buffer.data()), 0) << r[0] << r[1] << r[2] << r[3];
    EXPECT_EQ(buffer[0], 0xEE);
  }
  std::array<std::uint8_t, 2> one{};
  EXPECT_EQ(s.io.gettext(80, 25, 80, 25, one.data()), 1);
}

TEST(ConsoleGetch, SpecialKeyGivesZeroAndIsTakenWhole) {
  // Down's second code is 80, the letter P: left over, it would answer the
  // next question by itself.
  for (std::uint8_t second : {scan::down, scan::pgdn, scan::up, scan::f1}) {
    ScreenSession s;
    s.keys.key(Key::sp(second)).type("a");
    EXPECT_EQ(s.io.keyin(), 0) << int(second);
    const std::size_t waits = s.keys.snapshots.size();
    EXPECT_EQ(s.io.keyin(), 'a') << int(second);
    EXPECT_EQ(s.keys.snapshots.size(), waits + 1) << "the next code came from a new key wait";
  }
}

TEST(ConsoleGetch, KeyinKnowsNothingOfAltX) {
  ScreenSession s;
  s.keys.key(Key::sp(scan::alt_x)).key(Key::sp(0)).type("y");
  EXPECT_EQ(s.io.keyin(), 0);
  EXPECT_EQ(s.io.keyin(), 0);
  EXPECT_EQ(s.io.keyin(), 'y');
  EXPECT_EQ(s.io.model().line_text(25), std::string(80, ' '));
  EXPECT_EQ(s.io.xgoodbye, 0);
}

// Read as a signed char, 200 would come back as -56.
TEST(ConsoleGetch, ReturnsCodesAbove127Unsigned) {
  ScreenSession s;
  s.keys.key(Key::ch(200));
  EXPECT_EQ(s.io.keyin(), 200);
}

// No key is scripted, so the first read meets the end of input. run hands the ending back as a
// value, and its status must be nonzero.
TEST(ConsoleGetch, EndOfInputEndsTheProgram) {
  ScreenSession s;
  auto end = s.run([&] { s.io.getch(); });
  ASSERT_TRUE(end.has_value());
  EXPECT_NE(end->status, 0);
}

}  // namespace
}  // namespace qv::screen
