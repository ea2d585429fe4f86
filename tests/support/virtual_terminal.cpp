/*
 * Plays terminal output on a grid of cells and stops at the first thing it does not accept.
 * apply() splits the bytes into escape sequences, control characters and UTF-8 text and hands each
 * to its handler, which changes the cursor, the pen or the cells. Failures go through fail(),
 * which keeps the first message, and a kept message ends the loop. Where terminals differ, as
 * after a character in the last column, the cursor or a cell is marked unknown, and an operation
 * that relies on an unknown cursor is an error.
 */
#include "support/virtual_terminal.h"

#include <optional>

#include "support/escaped.h"

namespace qv::testing {

namespace {

constexpr char kEscape = '\033';

// The code point of the UTF-8 sequence at the start of `bytes` and its
// length; nothing for a sequence that is not shortest-form UTF-8 of a scalar
// value, or is cut off.
std::optional<std::pair<char32_t, std::size_t>> utf8_at(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return std::pair{char32_t{lead}, std::size_t{1}};
  // The lead bytes C0, C1 and F5 upwards are left out: they could only begin overlong forms or
  // values beyond 10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07u;
  else return std::nullopt;
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return std::nullopt;
    // Each further byte adds six bits: E2 82 AC goes from 2 through 82 to 20AC, all in
    // hexadecimal.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // Indexed by length, the smallest value that needs that many bytes: E0 80 80 decodes to 0, below
  // 800 hexadecimal, and is refused.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair{code, length};
}

}  // namespace

VirtualTerminal::VirtualTerminal(int columns, int lines)
    : columns_(columns), lines_(lines), cells_(static_cast<std::size_t>(columns * lines)) {}

// Forgets what the cells show and where the cursor is, but takes the pen as normal. Drawing, or an
// erase in the normal pen, makes cells known again; an absolute position does so for the cursor.
void VirtualTerminal::scramble() {
  for (TerminalCell& cell : cells_) cell.known = false;
  cursor_known_ = false;
  pen_ = Look{};
}

// The offset is that of the start of the sequence or character at hand, as apply() moves it on
// only afterwards. Returning false lets callers write "return fail(...)".
bool VirtualTerminal::fail(const std::string& what) {
  if (error_.empty()) error_ = what + " at byte " + std::to_string(offset_);
  return false;
}

bool VirtualTerminal::need_cursor(const char* what) {
  return cursor_known_ || fail(std::string(what) + " where the cursor's place depends on the terminal");
}

// A target off the screen is an error and changes nothing, where a real terminal might stop at the
// edge.
bool VirtualTerminal::move_to(int x, int y, const char* what) {
  if (x < 1 || x > columns_ || y < 1 || y > lines_) {
    return fail(std::string(what) + " to column " + std::to_string(x) + ", line " + std::to_string(y) +
                ", off the screen");
  }
  x_ = x;
  y_ = y;
  cursor_known_ = true;
  return true;
}

void VirtualTerminal::erase(int from_x, int from_y, int to_x, int to_y) {
  // An erase in the normal pen gives normal blanks everywhere; in another,
  // some terminals take its background and some do not.
  const TerminalCell blank{U' ', pen_, pen_ == Look{}};
  for (std::size_t i = index(from_x, from_y); i <= index(to_x, to_y); ++i) cells_[i] = blank;
}

// On 80 columns the 80th character is drawn and an 81st straight after it fails; a full cursor
// position in between makes the place known again.
bool VirtualTerminal::text(char32_t glyph) {
  if (!need_cursor("text")) return false;
  cells_[index(x_, y_)] = TerminalCell{glyph, pen_, true};
  // In the last column the cursor stays, and the next character wraps
  // first: where it stands is not a place to move from.
  if (x_ == columns_) cursor_known_ = false;
  else ++x_;
  return true;
}

bool VirtualTerminal::control(char c) {
  switch (c) {
    case '\r':
      return need_cursor("carriage return") && move_to(1, y_, "carriage return");
    case '\n':
      if (!need_cursor("line feed")) return false;
      // A line feed keeps the column; going back to column 1 takes a carriage return.
      return y_ < lines_ ? move_to(x_, y_ + 1, "line feed") : fail("line feed on the last line scrolls");
    case '\b':
      return need_cursor("backspace") && move_to(x_ - 1, y_, "backspace");
    case '\017':  // shift in: the G0 set, which stays ASCII
      return true;
    default:
      return fail("control character " + escaped(std::string_view(&c, 1)));
  }
}

// `rest` begins at the escape character, and `used` receives the length of the whole sequence.
bool VirtualTerminal::escape(std::string_view rest, std::size_t& used) {
  if (rest.size() < 2) return fail("escape sequence cut off");
  switch (rest[1]) {
    case '[':
      return control_sequence(rest, used);
    case '(':
      // Designating ASCII as G0 is all a reset may do with character sets.
      if (rest.size() < 3 || rest[2] != 'B') return fail("character set " + escaped(rest.substr(0, 3)));
      used = 3;
      return true;
    case 'M':
      used = 2;
      if (!need_cursor("reverse index")) return false;
      return y_ > 1 ? move_to(x_, y_ - 1, "reverse index") : fail("reverse index on the first line scrolls");
    default:
      return fail("escape sequence " + escaped(rest.substr(0, 2)));
  }
}

bool VirtualTerminal::control_sequence(std::string_view rest, std::size_t& used) {
  std::size_t i = 2;
  const bool is_private = i < rest.size() && rest[i] == '?';
  if (is_private) ++i;
  std::vector<int> parameters;
  // An empty optional tells a parameter left out from a written 0: ";5" gives -1 and 5.
  std::optional<int> current;
  for (; i < rest.size() && ((rest[i] >= '0' && rest[i] <= '9') || rest[i] == ';'); ++i) {
    if (rest[i] == ';') {
      parameters.push_back(current.value_or(-1));
      current.reset();
    } else {
      current = current.value_or(0) * 10 + (rest[i] - '0');
      // Stopping here also keeps a long run of digits from overflowing the int.
      if (*current > 9999) return fail("control sequence parameter beyond reason");
    }
  }
  // The last parameter has no semicolon after it. Pushing it here means there is at least one
  // entry, so parameters[0] can be read without a check.
  parameters.push_back(current.value_or(-1));  // -1: left out, the default
  if (i >= rest.size()) return fail("control sequence cut off");
  const char final_byte = rest[i];
  used = i + 1;
  const std::string shown = escaped(rest.substr(0, used));
  if (final_byte < '@' || final_byte > '~') return fail("control sequence " + shown);
  // Both 0 and a parameter left out take the default, so a cursor move by 0 goes one place.
  const auto parameter = [&](std::size_t k, int absent) {
    return k < parameters.size() && parameters[k] > 0 ? parameters[k] : absent;
  };
  const bool one = parameters.size() == 1;

  if (is_private) {
    if (one && parameters[0] == 25 && (final_byte == 'h' || final_byte == 'l')) {
      visible_ = final_byte == 'h';
      return true;
    }
    // A steady cursor (xterm) and the console's cursor shape (linux) show
    // no cells.
    if (one && parameters[0] == 12 && final_byte == 'l') return true;
    if (one && (parameters[0] == 0 || parameters[0] == 1) && final_byte == 'c') return true;
    return fail("private control sequence " + shown);
  }
  switch (final_byte) {
    case 'H':
      // A break out of this switch leads to the shared failure at the end.
      if (parameters.size() > 2) break;
      return move_to(parameter(1, 1), parameter(0, 1), "cursor position");
    case 'G':
      if (!one) break;
      return need_cursor("column position") && move_to(parameter(0, 1), y_, "column position");
    case 'd':
      if (!one) break;
      return need_cursor("line position") && move_to(x_, parameter(0, 1), "line position");
    case 'A':
    case 'B':
    case 'C':
    case 'D': {
      if (!one) break;
      if (!need_cursor("cursor move")) return false;
      const int n = parameter(0, 1);
      const int dx = final_byte == 'C' ? n : final_byte == 'D' ? -n : 0;
      const int dy = final_byte == 'B' ? n : final_byte == 'A' ? -n : 0;
      return move_to(x_ + dx, y_ + dy, "cursor move");
    }
    case 'K':
      if (!one || parameters[0] > 0) break;
      if (!need_cursor("erase in line")) return false;
      erase(x_, y_, columns_, y_);
      return true;
    case 'J':
      if (!one) break;
      if (parameters[0] <= 0) {
        if (!need_cursor("erase below")) return false;
        erase(x_, y_, columns_, lines_);
        return true;
      }
      if (parameters[0] == 2) {
        // Clearing the whole screen neither needs nor moves the cursor, so it works while its
        // place is unknown.
        erase(1, 1, columns_, lines_);
        return true;
      }
      if (parameters[0] == 3) return true;  // the scrollback only
      break;
    case 'm':
      return rendition(parameters) || fail("graphic rendition " + shown);
    case 'h':
    case 'l':
      // screen's and tmux's normal cursor (34h) shows no cells.
      if (one && parameters[0] == 34) return true;
      break;
    default:
      break;
  }
  return fail("control sequence " + shown);
}

// Parameters apply from left to right on top of the present pen, so "0;1;31" gives bold in colour
// 1 whatever was set before. An empty list counts as 0 and resets the pen.
bool VirtualTerminal::rendition(const std::vector<int>& parameters) {
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    const int p = parameters[k] < 0 ? 0 : parameters[k];
    if (p == 0) pen_ = Look{};
    else if (p == 1) pen_.bold = true;
    else if (p == 2) pen_.dim = true;
    else if (p == 3) pen_.italic = true;
    else if (p == 4) pen_.underline = true;
    else if (p == 5) pen_.blink = true;
    else if (p == 7) pen_.reverse = true;
    else if (p == 8) pen_.invisible = true;
    else if (p == 22) pen_.bold = pen_.dim = false;
    else if (p == 23) pen_.italic = false;
    else if (p == 24) pen_.underline = false;
    else if (p == 25) pen_.blink = false;
    else if (p == 27) pen_.reverse = false;
    else if (p == 28) pen_.invisible = false;
    else if (p >= 30 && p <= 37) pen_.foreground = p - 30;
    else if (p == 39) pen_.foreground = -1;
    else if (p >= 40 && p <= 47) pen_.background = p - 40;
    else if (p == 49) pen_.background = -1;
    else if (p >= 90 && p <= 97) pen_.foreground = p - 90 + 8;
    else if (p >= 100 && p <= 107) pen_.background = p - 100 + 8;
    else if ((p == 38 || p == 48) && k + 2 < parameters.size() && parameters[k + 1] == 5 && parameters[k + 2] >= 0 &&
             parameters[k + 2] <= 255) {
      (p == 38 ? pen_.foreground : pen_.background) = parameters[k + 2];
      // The loop adds one more, so all three numbers of "38;5;208" are passed over and 208 becomes
      // the foreground.
      k += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Nothing is held back between calls: a sequence or character split over two calls fails as cut
// off, so pass whole ones. After an error, later calls do nothing and return false.
bool VirtualTerminal::apply(std::string_view bytes) {
  std::size_t i = 0;
  while (error_.empty() && i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    // Unsigned, so that bytes from 80 hexadecimal up do not compare as negative and pass for
    // control characters.
    const auto c = static_cast<unsigned char>(rest[0]);
    std::size_t used = 1;
    if (rest[0] == kEscape) {
      // The handlers' results can be dropped, since the loop watches error_.
      escape(rest, used);
    } else if (c < 0x20 || c == 0x7F) {
      control(rest[0]);
    } else if (const auto glyph = utf8_at(rest)) {
      used = glyph->second;
      // These code points are valid UTF-8, but terminals may obey them as controls.
      if (glyph->first >= 0x80 && glyph->first < 0xA0) fail("C1 control");
      else text(glyph->first);
    } else {
      fail("bytes that are not UTF-8: " + escaped(rest.substr(0, 4)));
    }
    i += used;
    offset_ += used;
  }
  return error_.empty();
}

// Finds the pen that a sequence leaves behind by playing it on a fresh screen of 2 by 2, which
// must end with its cursor and first cell as they were. `error` is written only on failure, so it
// should come in empty.
Look look_of(std::string_view bytes, std::string& error) {
  VirtualTerminal terminal(2, 2);
  const VirtualTerminal before = terminal;
  if (!terminal.apply(bytes)) {
    error = terminal.error();
  } else if (terminal.cursor_x() != 1 || terminal.cursor_y() != 1 || terminal.at(1, 1) != before.at(1, 1)) {
    error = "the look " + escaped(bytes) + " moves the cursor or writes";
  }
  return terminal.pen();
}

}  // namespace qv::testing
