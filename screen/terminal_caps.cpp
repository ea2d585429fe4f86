/*
 * Builds the set of control strings that drive a terminal, from terminfo or from fixed ANSI
 * sequences. Both builders store the cursor and erase strings first, then collect bold, reverse
 * and colour strings in a Looks, and fill_attributes combines these into one look per display
 * attribute. The reset must be stored before that step, because each look begins with a copy of
 * it. Motions that take parameters stay unexpanded until apply() fills them in.
 */
#include "screen/terminal_caps.h"

#include "screen/screen_model.h"
#include "screen/terminal_terminfo.h"

namespace qv::screen {

namespace {

// Where the attribute looks come from, so terminfo and ANSI share one table.
struct Looks {
  std::string bold, reverse;
  std::string fg[16], bg[8];
  bool colour = false, bright = false;
};

void fill_attributes(TerminalCaps& caps, const Looks& looks) {
  const std::string& r = caps.reset;
  // An attribute not assigned below keeps the bare reset; without colour that includes low, and so
  // blank and alt_low.
  for (auto& a : caps.attribute) a = r;
  if (looks.colour) {
    // With fewer than 16 colours, bold stands in for brightness: the ANSI strings give
    // "\033[32m\033[1m" here, against "\033[92m" with 16.
    const std::string bright_green = looks.bright ? looks.fg[10] : looks.fg[2] + looks.bold;
    const std::string bright_white = looks.bright ? looks.fg[15] : looks.fg[7] + looks.bold;
    caps.attribute[low] = r + looks.fg[2] + looks.bg[0];
    caps.attribute[high] = r + bright_green + looks.bg[0];
    caps.attribute[reverse] = r + looks.fg[0] + looks.bg[2];
    caps.attribute[message] = r + bright_white + looks.bg[1];
  } else {
    caps.attribute[high] = r + looks.bold;
    caps.attribute[reverse] = r + looks.reverse;
    caps.attribute[message] = r + looks.reverse;
  }
  // The toolkit's other attributes look like their plain counterparts;
  // blink does not blink and blank shows blanks (the renderer sees to that).
  caps.attribute[blink] = caps.attribute[high];
  caps.attribute[blank] = caps.attribute[low];
  caps.attribute[alt_low] = caps.attribute[low];
  caps.attribute[alt_high] = caps.attribute[high];
  caps.attribute[alt_reverse] = caps.attribute[reverse];
  // At 8 colours high and message carry bold, which a colour change alone would not switch off, so
  // no look is marked.
  if (looks.colour && looks.bright) {
    for (Attr a : {low, high, reverse, blink, blank, alt_low, alt_high, alt_reverse, message}) caps.colours_only[a] = true;
  }
}

// %i adds one to both parameters, so apply(cup, 4, 9) gives "\033[5;10H".
constexpr const char* kAnsiCup = "\033[%i%p1%d;%p2%dH";

}  // namespace

TerminalCaps TerminalCaps::from_terminfo() {
  TerminalCaps caps;
  caps.clear_screen = terminfo::string("clear").value_or("\033[H\033[2J");
  caps.reset = terminfo::string("sgr0").value_or("\033[m");
  caps.hide_cursor = terminfo::string("civis").value_or("");
  caps.show_cursor = terminfo::string("cnorm").value_or("");
  caps.erase_line = terminfo::string("el").value_or("");
  caps.carriage_return = terminfo::string("cr").value_or("");
  caps.home = terminfo::string("home").value_or("");
  caps.right1 = terminfo::string("cuf1").value_or("");
  caps.left1 = terminfo::string("cub1").value_or("");
  caps.down1 = terminfo::string("cud1").value_or("");
  caps.up1 = terminfo::string("cuu1").value_or("");
  // Read raw because the parameters are still to come; the fallback keeps cup from being empty,
  // which move_to() relies on.
  caps.cup = terminfo::raw_string("cup").value_or(kAnsiCup);
  caps.column = terminfo::raw_string("hpa").value_or("");
  caps.line = terminfo::raw_string("vpa").value_or("");
  caps.right = terminfo::raw_string("cuf").value_or("");
  caps.left = terminfo::raw_string("cub").value_or("");
  caps.down = terminfo::raw_string("cud").value_or("");
  caps.up = terminfo::raw_string("cuu").value_or("");

  Looks looks;
  looks.bold = terminfo::string("bold").value_or("");
  looks.reverse = terminfo::string("rev").value_or("");
  const int colours = terminfo::number("colors");
  looks.colour = colours >= 8 && terminfo::string("setaf") && terminfo::string("setab");
  looks.bright = colours >= 16;
  if (looks.colour) {
    // With 8 colours, entries 8 to 15 stay empty; fill_attributes reads them only when bright is
    // set.
    for (int c = 0; c < (looks.bright ? 16 : 8); ++c) looks.fg[c] = terminfo::with_params("setaf", c).value_or("");
    for (int c = 0; c < 8; ++c) looks.bg[c] = terminfo::with_params("setab", c).value_or("");
  }
  fill_attributes(caps, looks);
  // With xenl the cursor waits at the margin after the last column is written, so the corner cell
  // can be filled without scrolling.
  caps.bottom_right_scrolls = terminfo::flag("am") && !terminfo::flag("xenl");
  return caps;
}

TerminalCaps TerminalCaps::ansi(int colours) {
  TerminalCaps caps;
  caps.clear_screen = "\033[H\033[2J";
  caps.reset = "\033[0m";
  caps.hide_cursor = "\033[?25l";
  caps.show_cursor = "\033[?25h";
  caps.erase_line = "\033[K";
  caps.carriage_return = "\r";
  caps.home = "\033[H";
  caps.right1 = "\033[C";
  caps.left1 = "\b";
  caps.down1 = "\033[B";
  caps.up1 = "\033[A";
  caps.cup = kAnsiCup;
  caps.column = "\033[%i%p1%dG";
  caps.line = "\033[%i%p1%dd";
  caps.right = "\033[%p1%dC";
  caps.left = "\033[%p1%dD";
  caps.down = "\033[%p1%dB";
  caps.up = "\033[%p1%dA";
  Looks looks;
  looks.bold = "\033[1m";
  looks.reverse = "\033[7m";
  looks.colour = colours >= 8;
  looks.bright = colours >= 16;
  for (int c = 0; c < 8; ++c) {
    looks.fg[c] = "\033[3" + std::to_string(c) + "m";
    looks.fg[c + 8] = "\033[9" + std::to_string(c) + "m";
    looks.bg[c] = "\033[4" + std::to_string(c) + "m";
  }
  fill_attributes(caps, looks);
  return caps;
}

std::string TerminalCaps::apply(const std::string& capability, int p1, int p2) {
  // An empty string marks an absent capability and never reaches terminfo; a failed expansion also
  // comes back empty.
  if (capability.empty()) return {};
  return terminfo::apply(capability.c_str(), p1, p2).value_or("");
}

}  // namespace qv::screen
