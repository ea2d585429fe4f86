// A small virtual terminal for checking what the renderer sends by what it
// makes a terminal show: it applies bytes to a grid of cells as a terminal
// of the ECMA-48 family does (UTF-8 text; carriage return, line feed and
// backspace; cursor moves absolute and relative, reverse index; erase in
// line and in display; select graphic rendition; cursor visibility).
//
// It is strict where a renderer could be wrong without a real terminal
// showing it at once. A byte or sequence it does not know stops it with an
// error, as does a move past the screen's edge, a line feed or reverse index
// that would scroll, and any move or text that relies on where the cursor
// stands after text written in the last column (the terminals driven have
// auto margins with the wrap held back, so that place depends on what
// comes next). Cells erased in a pen other than the normal one, whose look
// terminals disagree on, become unknown and match nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::testing {

// What select graphic rendition sets: colours are -1 for the default.
struct Look {
  bool bold = false, dim = false, italic = false, underline = false, blink = false, reverse = false,
       invisible = false;
  int foreground = -1, background = -1;
  bool operator==(const Look&) const = default;
};

struct TerminalCell {
  char32_t glyph = U' ';
  Look look;
  bool known = true;  // false where nobody can say what the terminal shows
  bool operator==(const TerminalCell&) const = default;
};

class VirtualTerminal {
 public:
  VirtualTerminal(int columns, int lines);

  // Applies `bytes`; false at the first thing it cannot apply, and from then
  // on. error() says what and where.
  bool apply(std::string_view bytes);
  const std::string& error() const { return error_; }

  // As after another program drew on the terminal and reset its
  // attributes: every cell and the cursor's place unknown, the pen normal.
  void scramble();

  // Column x and line y from 1.
  const TerminalCell& at(int x, int y) const { return cells_[index(x, y)]; }
  int columns() const { return columns_; }
  int lines() const { return lines_; }
  bool cursor_known() const { return cursor_known_; }
  int cursor_x() const { return x_; }
  int cursor_y() const { return y_; }
  bool cursor_visible() const { return visible_; }
  const Look& pen() const { return pen_; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x - 1);
  }
  bool fail(const std::string& what);
  bool need_cursor(const char* what);
  bool control(char c);
  bool escape(std::string_view rest, std::size_t& used);
  bool control_sequence(std::string_view rest, std::size_t& used);
  bool rendition(const std::vector<int>& parameters);
  bool move_to(int x, int y, const char* what);
  bool text(char32_t glyph);
  void erase(int from_x, int from_y, int to_x, int to_y);

  int columns_, lines_;
  std::vector<TerminalCell> cells_;
  int x_ = 1, y_ = 1;
  bool cursor_known_ = true;
  bool visible_ = true;
  Look pen_;
  std::size_t offset_ = 0;  // of the sequence being applied, in all bytes applied
  std::string error_;
};

// The pen that `bytes` leave on a fresh terminal (an attribute's look), or
// nothing but an error in `error` when they do more than set the pen.
Look look_of(std::string_view bytes, std::string& error);

}  // namespace qv::testing
