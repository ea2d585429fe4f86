#include "screen/terminal_renderer.h"

#include <gtest/gtest.h>

#include "screen/terminal_size_notice.h"

namespace qv::screen {
namespace {

const TerminalCaps kCaps = TerminalCaps::ansi(16);

// What an attribute adds to normal attributes: sent alone when the terminal
// draws in normal attributes already.
std::string look(Attr attr) { return kCaps.attribute[attr].substr(kCaps.reset.size()); }

// A renderer whose first, full frame has been sent already.
struct Drawn {
  explicit Drawn(const ScreenModel& first, TerminalCaps caps = kCaps) : renderer(std::move(caps)) {
    renderer.frame(first);
  }
  TerminalRenderer renderer;
};

TEST(TerminalRenderer, FirstFrameClearsThenDrawsOnlyWhatIsNotBlank) {
  ScreenModel screen;
  screen.put(10, 5, 'X', high);
  screen.cursor_x = 11, screen.cursor_y = 5;
  TerminalRenderer renderer(kCaps);
  EXPECT_EQ(renderer.frame(screen), kCaps.reset + kCaps.clear_screen + kCaps.hide_cursor + "\033[5;10H" + look(high) + "X" + kCaps.reset + kCaps.show_cursor);
  EXPECT_EQ(renderer.frame(screen), "");  // nothing changed, nothing sent
}

TEST(TerminalRenderer, SendsOnlyTheChangedCells) {
  ScreenModel screen;
  screen.put(10, 5, 'X', high);
  Drawn drawn(screen);
  screen.put(11, 5, 'Y', high);
  screen.put(3, 20, 'Z', reverse);
  screen.cursor_x = 4, screen.cursor_y = 20;
  EXPECT_EQ(drawn.renderer.frame(screen), kCaps.hide_cursor + "\033[5;11H" + look(high) + "Y" +
                                              "\033[20;3H" + look(reverse) + "Z" + kCaps.reset +
                                              kCaps.show_cursor);
}

TEST(TerminalRenderer, CursorMovesAloneWhenNoCellChanged) {
  ScreenModel screen;
  Drawn drawn(screen);
  screen.cursor_x = 41, screen.cursor_y = 25;
  EXPECT_EQ(drawn.renderer.frame(screen), "\033[25;41H");
}

TEST(TerminalRenderer, CodePage437GlyphsAndZeroCells) {
  ScreenModel screen;
  screen.put(1, 1, 0xB0, console);
  screen.put(2, 1, 0, console);  // code 0 shows as the blank already there
  screen.put(3, 1, 7, console);  // a bell code is drawn as its glyph, never sent as BEL
  const std::string out = TerminalRenderer(kCaps).frame(screen);
  EXPECT_NE(out.find("\xe2\x96\x91"), std::string::npos);
  EXPECT_NE(out.find("\u2022"), std::string::npos);
  EXPECT_EQ(out.find('\a'), std::string::npos);
  EXPECT_EQ(out.find("\033[1;2H"), std::string::npos);
}

TEST(TerminalRenderer, InvalidateRepaintsEverything) {
  ScreenModel screen;
  screen.put(1, 2, 'A', high);
  Drawn drawn(screen);
  drawn.renderer.invalidate();
  const std::string out = drawn.renderer.frame(screen);
  EXPECT_EQ(out.rfind(kCaps.reset + kCaps.clear_screen, 0), 0u);
  EXPECT_NE(out.find('A'), std::string::npos);
}

TEST(TerminalRenderer, BottomRightCellIsLeftAloneWhereWritingItScrolls) {
  ScreenModel screen;
  screen.put(80, 25, 'Z', console);
  TerminalCaps scrolling = kCaps;
  scrolling.bottom_right_scrolls = true;

  TerminalRenderer exact(scrolling);
  EXPECT_EQ(exact.frame(screen).find('Z'), std::string::npos);

  TerminalRenderer larger(scrolling);
  larger.set_size(100, 30);  // there the cell is not the terminal's corner
  EXPECT_NE(larger.frame(screen).find('Z'), std::string::npos);
}

TEST(TerminalRenderer, ClipsToASmallerTerminal) {
  ScreenModel screen;
  screen.put(41, 1, 'R', console);
  screen.put(1, 11, 'B', console);
  screen.put(40, 10, 'C', console);
  screen.cursor_x = 70, screen.cursor_y = 20;
  TerminalRenderer renderer(kCaps);
  renderer.set_size(40, 10);
  const std::string out = renderer.frame(screen);
  EXPECT_EQ(out.find('R'), std::string::npos);
  EXPECT_EQ(out.find('B'), std::string::npos);
  EXPECT_NE(out.find('C'), std::string::npos);
  EXPECT_NE(out.find("\033[10;40H"), std::string::npos);  // cursor kept inside the terminal
}

// A screen with a labelled field of five reverse cells at columns 10 to 14
// of line 5 holding "AB", the cursor after the text, and a line of plain
// text further down, which the first frame draws after the field.
ScreenModel field_screen() {
  ScreenModel screen;
  const std::string label = "NAME:", below = "PRESS RETURN";
  for (std::size_t i = 0; i < label.size(); ++i) screen.put(static_cast<int>(i) + 1, 5, label[i], console);
  for (int x = 10; x <= 14; ++x) screen.put(x, 5, ' ', reverse);
  screen.put(10, 5, 'A', reverse);
  screen.put(11, 5, 'B', reverse);
  for (std::size_t i = 0; i < below.size(); ++i) screen.put(static_cast<int>(i) + 30, 23, below[i], console);
  screen.cursor_x = 12, screen.cursor_y = 5;
  return screen;
}

void type_into_field(ScreenModel& screen, char c) {
  screen.put(screen.cursor_x, screen.cursor_y, static_cast<std::uint8_t>(c), reverse);
  ++screen.cursor_x;
}

TEST(TerminalRenderer, ACharacterTypedAtTheEndOfAFieldIsSentAlone) {
  for (const TerminalCaps& caps : {kCaps, TerminalCaps::ansi(8), TerminalCaps::ansi(0)}) {
    ScreenModel screen = field_screen();
    Drawn drawn(screen, caps);
    type_into_field(screen, 'C');
    const std::string first = drawn.renderer.frame(screen);
    EXPECT_LE(first.size(), 12u) << "bytes: " << first.size();
    EXPECT_EQ(first, "C");  // no cursor hiding, no attribute, no move: the terminal's cursor is already there
    type_into_field(screen, 'D');
    EXPECT_EQ(drawn.renderer.frame(screen), "D");
  }
}

// The attribute the terminal was left in is the starting point of the next
// frame: a cell in another attribute switches to it, and the frame ends in
// the attribute under the cursor again.
TEST(TerminalRenderer, TheAttributeCarriesOverFromFrameToFrame) {
  ScreenModel screen = field_screen();
  Drawn drawn(screen);
  type_into_field(screen, 'C');
  drawn.renderer.frame(screen);
  screen.put(1, 20, 'Z', console);
  screen.put(2, 20, 'Y', high);
  EXPECT_EQ(drawn.renderer.frame(screen), kCaps.hide_cursor + "\r\033[15B" + kCaps.attribute[console] + "Z" + look(high) + "Y" + look(reverse) + "\033[5;13H" +
                                              kCaps.show_cursor);
}

TEST(TerminalRenderer, AfterInvalidateDrawingStartsFromNormalAttributes) {
  ScreenModel screen = field_screen();
  Drawn drawn(screen);  // left in the field's reverse video
  drawn.renderer.invalidate();
  ScreenModel plain;
  plain.put(3, 2, 'Q', console);
  plain.cursor_x = 4, plain.cursor_y = 2;
  EXPECT_EQ(drawn.renderer.frame(plain), kCaps.reset + kCaps.clear_screen + kCaps.hide_cursor + "\033[2;3H" + "Q" +
                                             kCaps.show_cursor);
}

TEST(TerminalRenderer, WithoutColourHighIsBoldAndReverseIsReverseVideo) {
  const TerminalCaps mono = TerminalCaps::ansi(0);
  EXPECT_EQ(mono.attribute[high], mono.reset + "\033[1m");
  EXPECT_EQ(mono.attribute[reverse], mono.reset + "\033[7m");
  EXPECT_EQ(mono.attribute[console], mono.reset);
  // In colour: bright green on black, black on green.
  EXPECT_EQ(kCaps.attribute[high], kCaps.reset + "\033[92m\033[40m");
  EXPECT_EQ(kCaps.attribute[reverse], kCaps.reset + "\033[30m\033[42m");
  EXPECT_EQ(TerminalCaps::ansi(8).attribute[high], kCaps.reset + "\033[32m\033[1m\033[40m");
}

// A line of plain console text from column 1.
void put_line(ScreenModel& screen, int y, const std::string& text) {
  for (int x = 1; x <= kColumns; ++x) {
    const std::size_t i = static_cast<std::size_t>(x - 1);
    screen.put(x, y, i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ', console);
  }
}

TEST(TerminalRenderer, ALineIsDrawnTheShortestOfThreeWays) {
  struct Way {
    const char* name;
    std::string before, after;
    int cursor_x;
    std::string bytes;
  };
  const Way ways[] = {
      {"every changed cell written, a gap written again", "ABCDEFGH", "AxCyEFGH", 5, "AxCy"},
      {"the start written, the blank end erased", "ABCDEFGHIJ", "  X", 4, "  X\033[K"},
      {"erased from the first change, then the text", "ABCDEFGHIJ", "        X", 10, "\033[K\033[8CX"},
  };
  for (const Way& way : ways) {
    ScreenModel screen;
    put_line(screen, 10, way.before);
    screen.cursor_x = 1, screen.cursor_y = 10;
    Drawn drawn(screen);
    put_line(screen, 10, way.after);
    screen.cursor_x = way.cursor_x;
    EXPECT_EQ(drawn.renderer.frame(screen), way.bytes) << way.name;
  }
}

// A new screen over a full one: clearing the terminal and drawing the new
// screen is shorter than erasing line by line.
TEST(TerminalRenderer, ANewScreenOverAFullOneIsDrawnOnACleanTerminal) {
  ScreenModel screen;
  for (int y = 1; y <= kLines; ++y) put_line(screen, y, std::string(kColumns - 1, 'X'));
  Drawn drawn(screen);
  for (int y = 1; y <= kLines; ++y) put_line(screen, y, y == 1 ? "HI" : "");
  screen.cursor_x = 3, screen.cursor_y = 1;
  EXPECT_EQ(drawn.renderer.frame(screen), kCaps.reset + kCaps.clear_screen + kCaps.hide_cursor + "HI" + kCaps.show_cursor);
  // A few lines changed are drawn where they are.
  put_line(screen, 1, "HO");
  EXPECT_EQ(drawn.renderer.frame(screen), "\bO");
}

TEST(TerminalRenderer, BlanksInAColouredAttributeAreWrittenNotErased) {
  ScreenModel screen;
  put_line(screen, 10, "ABCDEFGH");
  screen.cursor_x = 9, screen.cursor_y = 10;
  Drawn drawn(screen);
  for (int x = 1; x <= 8; ++x) screen.put(x, 10, ' ', reverse);  // a field's blanks
  screen.cursor_x = 1;
  const std::string out = drawn.renderer.frame(screen);
  EXPECT_EQ(out.find(kCaps.erase_line), std::string::npos);
  EXPECT_NE(out.find(look(reverse) + "        "), std::string::npos);
}

// The renderer looks only at the lines marked as changed since it last drew
// the same screen; another screen, a copy included, is looked at whole.
TEST(TerminalRenderer, AnotherScreenIsComparedWhole) {
  ScreenModel first;
  first.put(1, 3, 'X', console);
  first.cursor_y = 3;
  Drawn drawn(first);
  ScreenModel second;
  second.put(1, 3, 'Y', console);  // the same change marks as `first`
  second.cursor_y = 3;
  EXPECT_EQ(drawn.renderer.frame(second), "Y\b");
  ScreenModel copy = second;
  EXPECT_EQ(drawn.renderer.frame(copy), "");
  copy.put(2, 3, 'Z', console);
  EXPECT_EQ(drawn.renderer.frame(copy), "YZ\r");
}

TEST(TerminalRenderer, TheSameSizeAgainSendsNothing) {
  ScreenModel screen;
  screen.put(1, 3, 'X', console);
  Drawn drawn(screen);
  drawn.renderer.set_size(kColumns, kLines);
  EXPECT_EQ(drawn.renderer.frame(screen), "");
  drawn.renderer.set_size(100, 30);
  EXPECT_EQ(drawn.renderer.frame(screen).rfind(kCaps.reset + kCaps.clear_screen, 0), 0u);
}

TEST(TerminalRenderer, AfterTheLastColumnTheNextMoveIsAbsolute) {
  ScreenModel screen;
  Drawn drawn(screen);
  screen.put(80, 5, 'E', console);
  screen.put(1, 6, 'N', console);
  screen.cursor_x = 2, screen.cursor_y = 6;
  // Where the cursor stands after column 80 depends on the terminal.
  EXPECT_EQ(drawn.renderer.frame(screen),
            kCaps.hide_cursor + "\033[5;80H" + "E" + "\033[6;1H" + "N" + kCaps.show_cursor);
}

TEST(SizeNotice, TellsTheSizeNeededAndHadWithinTheTerminal) {
  EXPECT_EQ(SizeNotice::text(60, 20, false),
            (std::vector<std::string>{"QUORVANT needs 80 x 25.", "This terminal: 60 x 20.", "ALT-X ends the program."}));
  EXPECT_EQ(SizeNotice::text(10, 2, false), (std::vector<std::string>{"QUORVANT n", "This termi"}));
}

TEST(SizeNotice, LetsOnlyAltXThroughUntilTheEndQueryStands) {
  ScreenModel screen;
  SizeNotice notice;
  EXPECT_TRUE(notice.lets_through(Key::sp(45), screen));
  EXPECT_TRUE(notice.lets_through(Key::sp(0), screen));
  EXPECT_FALSE(notice.lets_through(Key::ch('y'), screen));
  const std::string query = "          Do you want to terminate? Y,N";
  for (std::size_t i = 0; i < query.size(); ++i) screen.put(static_cast<int>(i) + 1, 25, query[i], message);
  EXPECT_TRUE(notice.lets_through(Key::ch('y'), screen));
  EXPECT_EQ(SizeNotice::text(60, 20, true).back(), "End the program? Y,N");
}

}  // namespace
}  // namespace qv::screen
