// Toolkit positions: wrapping, positioned text, the cursor afterwards, and
// how toolkit and console positions meet.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "support/screen_session.h"
#include "support/screen_text.h"

namespace qv::screen {
namespace {

using qv::testing::ScreenSession;

struct WrapCase {
  int row, col;
  int want_row, want_col;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the case in
// failure reports. Without it the struct would be dumped as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << "(" << c.row << "," << c.col << ") -> (" << c.want_row << "," << c.want_col << ")";
}

class ToolkitWrap : public ::testing::TestWithParam<WrapCase> {};

// The column is settled first, and every 80 columns carry one row; only then does the row wrap
// within 1 to 23. From (23,81) the column becomes 1 and carries to row 24, which wraps to row 1.
// Wrapping the row first would leave 24 as the result.
TEST_P(ToolkitWrap, ColumnFirstThenRow) {
  const WrapCase c = GetParam();
  const Pos at = toolkit_pos(c.row, c.col);
  EXPECT_EQ(toolkit_row(at), c.want_row);
  EXPECT_EQ(at.y, c.want_row + 1);  // row r is screen line r + 1
  EXPECT_EQ(at.x, c.want_col);
}

// Values below 1 need division that rounds down: column -80 lies two blocks of 80 back, so row 5
// becomes 3 and the column 80. For INT_MAX twice, the column gives 47 and carries 26843545 rows.
// That sum no longer fits a 32-bit int, and it wraps to row 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolkitWrap,
    ::testing::Values(WrapCase{1, 1, 1, 1}, WrapCase{23, 80, 23, 80},  // inside stays
                      WrapCase{5, 81, 6, 1}, WrapCase{5, 161, 7, 1},     // column over 80, repeatedly
                      WrapCase{5, 0, 4, 80}, WrapCase{5, -80, 3, 80},    // column below 1
                      WrapCase{24, 7, 1, 7}, WrapCase{47, 7, 1, 7},      // row over 23, repeatedly
                      WrapCase{0, 7, 23, 7}, WrapCase{-23, 7, 23, 7},    // row below 1
                      WrapCase{23, 81, 1, 1},                            // column carries past row 23
                      WrapCase{1, 0, 23, 80},                            // and back before row 1
                      WrapCase{INT_MAX, INT_MAX, 20, 47},                // extremes neither overflow
                      WrapCase{INT_MIN, INT_MIN, 1, 32}));

TEST(ToolkitCursor, SetCrsrMovesBothCursorsAndClrscrOnlyTheScreenOne) {
  ScreenSession s;
  s.io.set_crsr(24, 85);  // row 24 is row 1; column 85 is column 5 of the next row
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(2, 5));
  EXPECT_EQ(s.io.wherex(), 5);
  EXPECT_EQ(s.io.wherey(), 3);
  s.io.clrscr();
  EXPECT_EQ(s.io.wherex(), 1);
  EXPECT_EQ(s.io.wherey(), 1);
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(2, 5));
}

// The toolkit calls take the row first, whereas text_at and at take the column first, then the
// screen line. Five characters from column 5 fill 5 to 9, so both cursors end at column 10.
TEST(ToolkitDisplay, WritesHighTextOneLineBelowItsRowAndLeavesTheCursorAfterIt) {
  ScreenSession s;
  s.io.tput(23, 5, "HELLO");
  EXPECT_EQ(s.text_at(5, 24, 5), "HELLO");
  EXPECT_EQ(s.io.model().at(5, 24).attr, high);
  EXPECT_EQ(s.io.wherex(), 10);
  EXPECT_EQ(s.io.wherey(), 24);
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(23, 10));
}

TEST(ToolkitDisplay, RowZeroAndColumnZeroWriteAtTheToolkitCursor) {
  ScreenSession s;
  s.io.set_crsr(4, 10);
  s.io.gotoxy(1, 1);  // the console cursor is not where the toolkit writes
  s.io.display("AB", 0, 0, reverse);
  EXPECT_EQ(s.text_at(10, 5, 2), "AB");
  EXPECT_EQ(s.io.model().at(10, 5).attr, reverse);
}

TEST(ToolkitDisplay, RowsOutsideTheRangeWrap) {
  ScreenSession s;
  s.io.tput(24, 3, "TOP");
  s.io.tput(0, 3, "BOTTOM");
  EXPECT_EQ(s.text_at(3, 2, 3), "TOP");
  EXPECT_EQ(s.text_at(3, 24, 6), "BOTTOM");
}

// The text fills columns 76 to 80, so the cursor would stand at column 81. It goes through the
// same wrapping as a given position and becomes column 1 of row 6.
TEST(ToolkitDisplay, TextEndingInColumn80LeavesTheCursorAtTheNextRow) {
  ScreenSession s;
  s.io.tput(5, 76, "ABCDE");
  EXPECT_EQ(s.text_at(76, 6, 5), "ABCDE");
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(6, 1));
  s.io.tput(23, 79, "YZ");  // after row 23 comes row 1
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(1, 1));
  EXPECT_EQ(s.io.wherex(), 1);
  EXPECT_EQ(s.io.wherey(), 2);
}

// From column 71 there is room for 80 - 71 + 1 = 10 characters, so the 25 split into 10, 10 and 5
// on rows 22, 23 and 1. The last piece ends at column 75, leaving the cursor at 76.
TEST(ToolkitDisplay, LongTextContinuesOnFollowingRowsFromTheSameColumn) {
  ScreenSession s;
  s.io.tput(22, 71, "0123456789abcdefghijKLMNO");  // room of 10 columns per row
  EXPECT_EQ(s.text_at(71, 23, 10), "0123456789");
  EXPECT_EQ(s.text_at(71, 24, 10), "abcdefghij");
  EXPECT_EQ(s.text_at(71, 2, 10), "KLMNO     ");  // row 23 is followed by row 1
  // The columns left of the start stay blank, which shows that the rest does not continue from
  // column 1.
  EXPECT_EQ(s.text_at(61, 23, 10), std::string(10, ' '));
  EXPECT_EQ(s.io.toolkit_cursor(), toolkit_pos(1, 76));
}

// Tab, newline and code 1 each take one cell like a letter. The six characters fill columns 1 to 6
// of a single line, and the cursor ends at 7.
TEST(ToolkitDisplay, CharactersAreNotInterpreted) {
  ScreenSession s;
  s.io.tput(3, 1, "A\tB\nC\x01");
  EXPECT_EQ(s.text_at(1, 4, 5), "A\tB\nC");
  EXPECT_EQ(s.io.model().at(6, 4).ch, 1);
  EXPECT_EQ(s.io.toolkit_cursor().x, 7);
}

TEST(ScreenOperations, WGotoxyTakesColumnFirstAndPrintfFollowsIt) {
  ScreenSession s;
  s.io.w_gotoxy(5, 23);
  EXPECT_EQ(s.io.wcol, 5);
  EXPECT_EQ(s.io.wrow, 23);
  s.io.printf("%s", "PRINTED");
  EXPECT_EQ(s.text_at(5, 24, 7), "PRINTED");
  EXPECT_EQ(s.io.model().at(5, 24).attr, console);
}

TEST(ScreenOperations, WWriteWritesHighTextWhereWGotoxyPointed) {
  ScreenSession s;
  s.io.w_gotoxy(12, 7);
  s.io.gotoxy(1, 1);  // the console cursor does not move the window position
  s.io.w_write("TEXT");
  EXPECT_EQ(s.text_at(12, 8, 4), "TEXT");
  EXPECT_EQ(s.io.model().at(12, 8).attr, high);
}

TEST(ScreenOperations, TputAtTheCursorWritesOneLineBelowIt) {
  ScreenSession s;
  s.io.clrscr();
  s.io.tput(s.io.wherey(), s.io.wherex(), "FIRST");
  EXPECT_EQ(s.text_at(1, 2, 5), "FIRST");
  EXPECT_EQ(s.io.wherex(), 6);
  EXPECT_EQ(s.io.wherey(), 2);

  s.io.gotoxy(30, 10);
  s.io.printf("X");  // console cursor now at (31, 10)
  s.io.tput(s.io.wherey(), s.io.wherex(), "BELOW");
  EXPECT_EQ(s.text_at(31, 11, 5), "BELOW");
  s.io.tput(s.io.wherey(), 5, "LEFT");
  EXPECT_EQ(s.text_at(5, 12, 4), "LEFT");
}

TEST(ScreenOperations, TputOnTheCursorLineKeepsThreeColumnsFree) {
  ScreenSession s;
  s.io.gotoxy(20, 8);
  s.io.printf("Q?");  // cursor at (22, 8)
  s.io.tput(s.io.wherey() - 1, s.io.wherex() + 3, "ANS");
  EXPECT_EQ(s.text_at(20, 8, 8), "Q?   ANS");
}

TEST(ScreenOperations, ClrScrClears) {
  ScreenSession s;
  s.io.tput(5, 5, "KEEP");
  s.io.gotoxy(40, 12);
  s.io.CLR_SCR();
  // A newly constructed model serves as the picture of an empty screen, so this compares the text
  // of all lines at once.
  EXPECT_EQ(testing::screen_text(s.io.model()), testing::screen_text(ScreenModel()));
  EXPECT_EQ(s.io.wherex(), 1);
  EXPECT_EQ(s.io.wherey(), 1);
}

}  // namespace
}  // namespace qv::screen
