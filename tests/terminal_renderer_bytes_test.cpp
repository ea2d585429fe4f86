// The exact bytes the renderer sends for a change, on the terminals it meets
// most, read from their terminfo descriptions: the shortest moves each one
// offers, an erase to the end of the line where there is one, the cursor
// hidden only for drawing away from it, padding never sent as text. The
// bytes of each case are worked out by hand from the capabilities.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "screen/terminal_caps.h"
#include "screen/terminal_renderer.h"
#include "support/escaped.h"
#include "support/each_terminal.h"

namespace qv::screen {
namespace {

using testing::kNoEraseTerminal;

// Lines of plain console text from column 1, and the cursor.
struct Screen {
  std::vector<std::pair<int, std::string>> lines;
  int cursor_x, cursor_y;
};

void show(ScreenModel& model, const Screen& s) {
  for (const auto& [y, text] : s.lines) {
    for (int x = 1; x <= kColumns; ++x) {
      const std::size_t i = static_cast<std::size_t>(x - 1);
      model.put(x, y, i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ', console);
    }
  }
  model.cursor_x = s.cursor_x;
  model.cursor_y = s.cursor_y;
}

struct Case {
  const char* name;
  Screen before, after;
  // The bytes per terminal; "*" for every terminal not named.
  std::map<std::string, std::string> bytes;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"a character typed at the cursor is sent alone",
       {{{5, "NAME: AB"}}, 9, 5},
       {{{5, "NAME: ABC"}}, 10, 5},
       {{"*", "C"}}},
      {"Backspace at the end of a field: back, blank, back",
       {{{5, "NAME: ABC"}}, 10, 5},
       {{{5, "NAME: AB"}}, 9, 5},
       {{"*", "\b \b"}}},
      {"a gap of two cells is written again rather than jumped",
       {{{10, "ABCDEFGH"}}, 1, 10},
       {{{10, "aBCdEFGH"}}, 5, 10},
       {{"*", "aBCd"}}},
      {"a long gap on the line is a move by a count of columns",
       {{{10, "A" + std::string(38, ' ') + "X"}}, 1, 10},
       {{{10, "a" + std::string(38, ' ') + "x"}}, 41, 10},
       {{"*", "a\033[38Cx"}}},
      {"blanks to the end of the line are an erase",
       {{{10, "ABCDEFGH"}}, 1, 10},
       {{{10, "AB"}}, 3, 10},
       {{"*", "AB\033[K"}, {kNoEraseTerminal, "AB      \033[6D"}}},
      {"the cursor one line down",
       {{}, 10, 5},
       {{}, 10, 6},
       {{"*", "\n"}}},
      {"the cursor one line up",
       {{}, 10, 6},
       {{}, 10, 5},
       {{"*", "\033[A"}, {"tmux-256color", "\033M"}, {"screen", "\033M"}}},
      {"drawing away from the cursor hides it meanwhile",
       {{{5, "NAME: AB"}}, 9, 5},
       {{{5, "NAME: AB"}, {25, "MSG"}}, 9, 5},
       {{"*", "\033[?25l\r\033[20BMSG\033[5;9H\033[?12l\033[?25h"},
        {"tmux-256color", "\033[?25l\r\033[20BMSG\033[5;9H\033[34h\033[?25h"},
        {"screen", "\033[?25l\r\033[20BMSG\033[5;9H\033[34h\033[?25h"},
        {"linux", "\033[?25l\033[?1c\r\033[20BMSG\033[5;9H\033[?25h\033[?0c"},
        {"vt100", "\r\033[20BMSG\033[5;9H"}}},  // no cursor hiding; cup's padding not sent
      {"nothing changed, nothing sent",
       {{{5, "NAME: AB"}}, 9, 5},
       {{{5, "NAME: AB"}}, 9, 5},
       {{"*", ""}}},
  };
  return all;
}

class RendererBytes : public testing::EachTerminal {};

TEST_P(RendererBytes, EachChangeTakesTheShortWay) {
  const std::string term = GetParam();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    TerminalRenderer renderer(caps_);
    ScreenModel screen;
    show(screen, c.before);
    renderer.frame(screen);
    show(screen, c.after);
    const auto named = c.bytes.find(term);
    const std::string& expected = named != c.bytes.end() ? named->second : c.bytes.at("*");
    const std::string sent = renderer.frame(screen);
    EXPECT_EQ(testing::escaped(sent), testing::escaped(expected));
  }
}

QV_FOR_EACH_TERMINAL(RendererBytes);

}  // namespace
}  // namespace qv::screen
