// The renderer checked by content: on each terminal the byte tests use, its
// frames are applied to a virtual terminal, which must then show exactly the
// screen drawn, cell by cell, in each cell's look, with the cursor at the
// screen's cursor and visible. The screens are random, from a fixed seed:
// text in runs of attributes, blank tails, code page 437 glyphs, and from
// frame to frame one cell, one line, a few cells, a typed character or the
// whole screen changed. Any choice of bytes the renderer makes is held to
// what it shows, not to the bytes themselves.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "model/cp437.h"
#include "screen/terminal_caps.h"
#include "screen/terminal_renderer.h"
#include "support/escaped.h"
#include "support/each_terminal.h"
#include "support/virtual_terminal.h"

namespace qv::screen {
namespace {

using testing::Look;
using testing::VirtualTerminal;

class RendererOracle : public testing::EachTerminal {};

// A terminal at column 1, line 1 after a clear, its cells known.
VirtualTerminal cleared(const TerminalCaps& caps, int columns = kColumns, int lines = kLines) {
  VirtualTerminal terminal(columns, lines);
  terminal.scramble();
  terminal.apply(caps.reset + caps.clear_screen);
  return terminal;
}

// The look of each display attribute; `error` names the first whose string
// does more than set the pen.
std::array<Look, 10> looks_of(const TerminalCaps& caps, std::string& error) {
  std::array<Look, 10> looks;
  for (std::size_t a = 0; a < looks.size(); ++a) {
    std::string wrong;
    looks[a] = testing::look_of(caps.attribute[a], wrong);
    if (!wrong.empty() && error.empty()) error = "attribute " + std::to_string(a) + ": " + wrong;
  }
  return looks;
}

// The virtual terminal does what terminfo names each capability for, on
// every terminal: without that it would hold the renderer to the wrong
// meaning.
TEST_P(RendererOracle, TheVirtualTerminalDoesWhatEachCapabilityNames) {
  {
    VirtualTerminal terminal = cleared(caps_);
    ASSERT_TRUE(terminal.apply("")) << terminal.error();
    EXPECT_TRUE(terminal.cursor_known());
    EXPECT_EQ(terminal.cursor_x(), 1);
    EXPECT_EQ(terminal.cursor_y(), 1);
    EXPECT_TRUE(terminal.at(80, 25).known);
  }
  struct Move {
    const char* name;
    const std::string& capability;
    int parameter, x, y;  // from column 40, line 12, to (x, y)
  };
  const Move moves[] = {
      {"cup", caps_.cup, -1, 1, 1},         {"cup", caps_.cup, -1, 80, 25},       {"cup", caps_.cup, -1, 37, 3},
      {"hpa", caps_.column, 0, 1, 12},      {"hpa", caps_.column, 79, 80, 12},    {"vpa", caps_.line, 0, 40, 1},
      {"vpa", caps_.line, 24, 40, 25},      {"cuf", caps_.right, 40, 80, 12},     {"cuf", caps_.right, 1, 41, 12},
      {"cub", caps_.left, 39, 1, 12},       {"cud", caps_.down, 13, 40, 25},      {"cuu", caps_.up, 11, 40, 1},
      {"cuf1", caps_.right1, -2, 41, 12},   {"cub1", caps_.left1, -2, 39, 12},    {"cud1", caps_.down1, -2, 40, 13},
      {"cuu1", caps_.up1, -2, 40, 11},      {"cr", caps_.carriage_return, -2, 1, 12}, {"home", caps_.home, -2, 1, 1},
  };
  for (const Move& move : moves) {
    if (move.capability.empty()) continue;
    SCOPED_TRACE(std::string(move.name) + " to " + std::to_string(move.x) + ", " + std::to_string(move.y));
    VirtualTerminal terminal = cleared(caps_);
    ASSERT_TRUE(terminal.apply(caps_.move_to(12, 40))) << terminal.error();
    // -1: cup's two coordinates; -2: no parameter.
    const std::string bytes = move.parameter == -1   ? caps_.move_to(move.y, move.x)
                              : move.parameter == -2 ? move.capability
                                                     : TerminalCaps::apply(move.capability, move.parameter);
    ASSERT_TRUE(terminal.apply(bytes)) << terminal.error() << " in " << testing::escaped(bytes);
    EXPECT_EQ(terminal.cursor_x(), move.x);
    EXPECT_EQ(terminal.cursor_y(), move.y);
  }

  if (!caps_.erase_line.empty()) {
    VirtualTerminal terminal = cleared(caps_);
    ASSERT_TRUE(terminal.apply(caps_.move_to(5, 1) + "ABC" + caps_.move_to(5, 2) + caps_.erase_line)) << terminal.error();
    EXPECT_EQ(terminal.at(1, 5).glyph, U'A');
    EXPECT_EQ(terminal.at(2, 5).glyph, U' ');
    EXPECT_EQ(terminal.at(3, 5).glyph, U' ');
  }
  if (!caps_.hide_cursor.empty()) {
    VirtualTerminal terminal = cleared(caps_);
    ASSERT_TRUE(terminal.apply(caps_.hide_cursor)) << terminal.error();
    EXPECT_FALSE(terminal.cursor_visible());
    ASSERT_TRUE(terminal.apply(caps_.show_cursor)) << terminal.error();
    EXPECT_TRUE(terminal.cursor_visible());
  }
  std::string error;
  const std::array<Look, 10> looks = looks_of(caps_, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(testing::look_of(caps_.reset, error), Look{});
  EXPECT_EQ(looks[console], Look{});
  EXPECT_NE(looks[high], looks[low]);
  EXPECT_NE(looks[reverse], looks[low]);
}

// Random screens from a fixed seed, and the changes between frames.
class Screens {
 public:
  explicit Screens(std::uint32_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  // Mostly letters, digits, punctuation and blanks; now and then any code,
  // the PC's glyphs for control codes and code 0 among them.
  std::uint8_t character() {
    if (chance(8)) return static_cast<std::uint8_t>(below(256));
    if (chance(20)) return ' ';
    static const std::string common = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:-|%$()";
    return static_cast<std::uint8_t>(common[static_cast<std::size_t>(below(static_cast<int>(common.size())))]);
  }
  std::uint8_t attribute() { return chance(40) ? std::uint8_t{console} : static_cast<std::uint8_t>(below(10)); }

  // Line y: blank, text that ends in blanks, or text to the last column, in
  // runs of one attribute.
  void line(ScreenModel& screen, int y) {
    const int kind = below(3);
    const int end = kind == 0 ? 0 : kind == 1 ? 1 + below(kColumns - 1) : kColumns;
    const std::uint8_t tail = chance(70) ? std::uint8_t{console} : attribute();
    std::uint8_t attr = attribute();
    for (int x = 1; x <= kColumns; ++x) {
      if (chance(12)) attr = attribute();
      if (x <= end) screen.put(x, y, character(), attr);
      else screen.put(x, y, ' ', tail);
    }
  }
  void cell(ScreenModel& screen, int x, int y) {
    const Cell was = screen.at(x, y);
    switch (below(3)) {
      case 0: screen.put(x, y, character(), was.attr); break;
      case 1: screen.put(x, y, was.ch, attribute()); break;
      default: screen.put(x, y, character(), attribute()); break;
    }
  }
  void cursor(ScreenModel& screen) {
    screen.cursor_x = 1 + below(kColumns);
    screen.cursor_y = 1 + below(kLines);
  }

  enum class Change { one_cell, one_line, few_cells, blank_tail, typed, everything, blank_screen, nothing };
  static const char* name(Change c) {
    constexpr const char* names[] = {"one cell", "one line", "a few cells", "a blank tail",
                                     "a typed character", "everything", "a blank screen", "nothing"};
    return names[static_cast<int>(c)];
  }

  Change change(ScreenModel& screen) {
    const auto kind = static_cast<Change>(below(8));
    switch (kind) {
      case Change::one_cell:
        cell(screen, 1 + below(kColumns), 1 + below(kLines));
        break;
      case Change::one_line:
        line(screen, 1 + below(kLines));
        break;
      case Change::few_cells:
        for (int k = 2 + below(8); k > 0; --k) cell(screen, 1 + below(kColumns), 1 + below(kLines));
        break;
      case Change::blank_tail: {
        const int y = 1 + below(kLines);
        const std::uint8_t attr = chance(70) ? std::uint8_t{console} : attribute();
        for (int x = 1 + below(kColumns); x <= kColumns; ++x) screen.put(x, y, ' ', attr);
        break;
      }
      case Change::typed:
        // A character typed into a field, where the cursor stands.
        screen.put(screen.cursor_x, screen.cursor_y, character(), screen.at(screen.cursor_x, screen.cursor_y).attr);
        if (screen.cursor_x < kColumns) ++screen.cursor_x;
        return kind;
      case Change::everything:
        for (int y = 1; y <= kLines; ++y) line(screen, y);
        break;
      case Change::blank_screen:
        for (int y = 1; y <= kLines; ++y) {
          for (int x = 1; x <= kColumns; ++x) screen.put(x, y, ' ', console);
        }
        break;
      case Change::nothing:
        break;
    }
    if (chance(70)) cursor(screen);
    return kind;
  }

 private:
  std::mt19937 random_;
};

std::string shown(const Look& look) {
  std::string text = "fg " + std::to_string(look.foreground) + " bg " + std::to_string(look.background);
  if (look.bold) text += " bold";
  if (look.dim) text += " dim";
  if (look.italic) text += " italic";
  if (look.underline) text += " underline";
  if (look.blink) text += " blink";
  if (look.reverse) text += " reverse";
  if (look.invisible) text += " invisible";
  return text;
}

// Whether the terminal shows `screen`: each cell's glyph in its attribute's
// look (a blank in the blank attribute, code 0 as a blank), the part of a
// larger terminal beyond the screen blank, the cursor visible at the
// screen's cursor.
::testing::AssertionResult shows(const VirtualTerminal& terminal, const ScreenModel& screen,
                                 const std::array<Look, 10>& looks) {
  std::string wrong;
  int count = 0;
  for (int y = 1; y <= terminal.lines(); ++y) {
    for (int x = 1; x <= terminal.columns(); ++x) {
      testing::TerminalCell want;
      if (x <= kColumns && y <= kLines) {
        const Cell cell = screen.at(x, y);
        want.glyph = cp437::glyph(cell.attr == blank ? std::uint8_t{' '} : cell.ch);
        want.look = looks[cell.attr];
      }
      const testing::TerminalCell& have = terminal.at(x, y);
      if (have == want) continue;
      if (++count > 5) continue;
      wrong += "\n  column " + std::to_string(x) + ", line " + std::to_string(y) + ": wanted U+" +
               std::to_string(static_cast<std::uint32_t>(want.glyph)) + " in " + shown(want.look) + ", shows " +
               (have.known ? "U+" + std::to_string(static_cast<std::uint32_t>(have.glyph)) + " in " + shown(have.look)
                           : std::string("what nobody knows"));
    }
  }
  if (count > 0) return ::testing::AssertionFailure() << count << " cells differ:" << wrong;
  if (!terminal.cursor_known() || terminal.cursor_x() != screen.cursor_x || terminal.cursor_y() != screen.cursor_y) {
    return ::testing::AssertionFailure() << "the cursor is at " << terminal.cursor_x() << ", " << terminal.cursor_y()
                                         << (terminal.cursor_known() ? "" : " (not known)") << ", not at "
                                         << screen.cursor_x << ", " << screen.cursor_y;
  }
  if (!terminal.cursor_visible()) return ::testing::AssertionFailure() << "the cursor is left hidden";
  return ::testing::AssertionSuccess();
}

// Runs of frames, each started on a terminal whose content nobody knows;
// between some frames another program draws on the terminal and the
// renderer is told so. Half the runs are on a terminal larger than the
// screen.
TEST_P(RendererOracle, EveryFrameShowsItsScreen) {
  std::string error;
  const std::array<Look, 10> looks = looks_of(caps_, error);
  ASSERT_EQ(error, "");
  constexpr int kRuns = 40, kFrames = 8;
  Screens screens(20261231);
  int pairs = 0;
  for (int run = 0; run < kRuns; ++run) {
    const bool larger = run % 2 == 1;
    VirtualTerminal terminal(larger ? 100 : kColumns, larger ? 30 : kLines);
    terminal.scramble();
    TerminalRenderer renderer(caps_);
    if (larger) renderer.set_size(100, 30);
    ScreenModel screen;
    for (int y = 1; y <= kLines; ++y) screens.line(screen, y);
    screens.cursor(screen);
    for (int frame = 0; frame <= kFrames; ++frame) {
      const char* what = "the first screen";
      if (frame > 0) {
        if (screens.chance(5)) {
          terminal.scramble();
          renderer.invalidate();
        }
        what = Screens::name(screens.change(screen));
        ++pairs;
      }
      const std::string bytes = renderer.frame(screen);
      SCOPED_TRACE("run " + std::to_string(run) + ", frame " + std::to_string(frame) + " (" + what +
                   "), bytes: " + testing::escaped(bytes.substr(0, 600)));
      ASSERT_TRUE(terminal.apply(bytes)) << terminal.error();
      ASSERT_TRUE(shows(terminal, screen, looks));
    }
  }
  EXPECT_EQ(pairs, kRuns * kFrames);
}

QV_FOR_EACH_TERMINAL(RendererOracle);

}  // namespace
}  // namespace qv::screen
