// Console operations: plain output at the screen cursor, key reads without
// echo and reading cells back.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "screen/console.h"

#include "model/exit_status.h"
#include "screen/program_end.h"

namespace qv::screen {

void Console::clrscr() {
  model_.clear();
  place_cursor(Pos{1, 1});
}

// A place off the screen is ignored whole: gotoxy(81, 5) changes neither the column nor the line.
void Console::gotoxy(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kLines) return;
  place_cursor(Pos{x, y});
}

// Wrapping happens as soon as column 80 is filled, so the cursor does not rest beyond it. A
// newline straight after a full line therefore leaves an empty line.
void Console::put_char_at_cursor(std::uint8_t c) {
  auto next_line = [this] {
    model_.cursor_x = 1;
    if (model_.cursor_y == kLines) {
      // The cursor stays on the last line while the text moves up under it.
      model_.scroll_up();
    } else {
      ++model_.cursor_y;
    }
  };
  switch (c) {
    case '\n':
      next_line();
      return;
    case '\r':
      model_.cursor_x = 1;
      return;
    case '\a':
      // A bell sounds instead of leaving a glyph on the screen.
      backend_.beep();
      return;
    // Only moves the cursor: the character stays in its cell, and column 1 does not lead back to
    // the line above.
    case '\b':
      if (model_.cursor_x > 1) --model_.cursor_x;
      return;
    case '\t':
      // Tab stops after every multiple of 8: columns 9, 17, 25, ...
      model_.cursor_x = ((model_.cursor_x - 1) / 8 + 1) * 8 + 1;
      // From columns 73 to 80 the next stop would be 81, which is off the line.
      if (model_.cursor_x > kColumns) next_line();
      return;
    default:
      model_.put(model_.cursor_x, model_.cursor_y, c, console);
      if (++model_.cursor_x > kColumns) next_line();
  }
}

int Console::printf(const char* format, ...) {
  // Formatted once into a buffer that holds any screen's line; only a longer
  // text is measured and formatted again into one of its size.
  char line[512];
  va_list args;
  va_start(args, format);
  // The first formatting uses up `args`, so a second one needs its own copy, which has to be ended
  // on both ways out.
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Empty text and a formatting error (negative) both print nothing.
  if (length <= 0) {
    va_end(again);
    return length;
  }
  std::vector<char> longer;
  const char* text = line;
  // The returned length leaves out the closing null: 511 characters fit, 512 would lose the last
  // one.
  if (static_cast<std::size_t>(length) >= sizeof line) {
    longer.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(longer.data(), longer.size(), format, again);
    text = longer.data();
  }
  va_end(again);
  // Counts by length instead of stopping at a null, so a zero written by %c takes a cell too.
  for (int i = 0; i < length; ++i) put_char_at_cursor(static_cast<std::uint8_t>(text[i]));
  return length;
}

int Console::getch() { return next_key().code; }

// Gives 1 when the cells were copied, or 0 with the buffer untouched when the rectangle is not
// wholly on the screen. The buffer needs two bytes a cell, character then attribute, line by line:
// 4000 for the full screen.
int Console::gettext(int left, int top, int right, int bottom, std::uint8_t* buffer) const {
  if (left < 1 || top < 1 || left > kColumns || right > kColumns || top > kLines || bottom > kLines ||
      left > right || top > bottom)
    return 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      Cell cell = model_.at(x, y);
      *buffer++ = cell.ch;
      *buffer++ = cell.attr;
    }
  }
  return 1;
}

Key Console::next_key() {
  std::optional<Key> key = backend_.wait_key(model_);
  // This call throws, so the line below is reached only with a key.
  if (!key) exit_program(kStatusInputEnded, "quorvant: the input ended while the program was waiting for a key");
  return *key;
}

void Console::write(Pos at, std::string_view text, Attr attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    model_.put(at.x + static_cast<int>(i), at.y, static_cast<std::uint8_t>(text[i]), attribute);
}

Console::Line Console::line(int y) const {
  Line cells;
  for (int x = 1; x <= kColumns; ++x) cells[static_cast<std::size_t>(x - 1)] = model_.at(x, y);
  return cells;
}

void Console::put_line(int y, const Line& cells) {
  for (int x = 1; x <= kColumns; ++x) {
    const Cell& cell = cells[static_cast<std::size_t>(x - 1)];
    model_.put(x, y, cell.ch, cell.attr);
  }
}

void Console::blank_line(int y) {
  for (int x = 1; x <= kColumns; ++x) model_.put(x, y, ' ', console);
}

// Ends by an exception, so destructors run on the way out; a handler that swallows everything
// would keep the program going.
void Console::exit_program(int status, std::string diagnostic) {
  throw ProgramEnd{status, std::move(diagnostic)};
}

}  // namespace qv::screen
