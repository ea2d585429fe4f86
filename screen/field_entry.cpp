// Field entry: one text field at the toolkit cursor, edited in place.
//
// The field shows its current contents; the first editing key blanks it so
// typing replaces the value, while Enter alone keeps it. Entry ends on Enter,
// on a character typed into the last position, or on a leaving key.
#include <cstring>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace qv::screen {

namespace {

constexpr int kStatusLine = 1;
constexpr int kMessageLine = 25;

std::string left_justified(const char* data, int length) {
  std::string s(data);
  std::size_t first = s.find_first_not_of(' ');
  s = first == std::string::npos ? std::string() : s.substr(first);
  s.resize(static_cast<std::size_t>(length), ' ');
  return s;
}

bool blanks_field_as_first_key(Key k) {
  if (!k.special()) return k.code != chars::enter && k.code != chars::esc;
  switch (k.scan) {
    case scan::left: case scan::right: case scan::up: case scan::down: case scan::home:
    case scan::end: case scan::pgup: case scan::pgdn: case scan::del: case scan::shift_tab:
      return true;
    default:
      return false;
  }
}

bool leaves_field(Key k) {
  if (!k.special()) return false;
  switch (k.scan) {
    case scan::up: case scan::down: case scan::pgup: case scan::pgdn: case scan::home:
    case scan::end: case scan::f10:
      return true;
    default:
      return false;
  }
}

// Special keys the field knows; any other special key ends entry unchanged.
bool known_special(std::uint8_t s) {
  return (s >= scan::f1 && s <= scan::f10) || s == scan::home || s == scan::up || s == scan::pgup ||
         s == scan::left || s == scan::right || s == scan::end || s == scan::down || s == scan::pgdn ||
         s == scan::ins || s == scan::del || s == scan::shift_tab;
}

}  // namespace

int Screen::accept(char* data, int /*justify*/, Attr attribute, int length, int /*decimals*/) {
  if (length < 1) return -1;
  if (length > 254) length = 254;
  const int row = tk_row_, col = tk_col_;
  const std::string initial = left_justified(data, length);
  std::string text = initial;
  int pos = 0;
  bool first = true;
  bool message_shown = false;
  std::array<Cell, kColumns> message_saved{};

  auto draw = [&] {
    for (int i = 0; i < length; ++i) {
      int r = row, c = col + i;
      wrap_toolkit_position(r, c);
      model_.put(c, r + 1, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attribute);
    }
    int r = row, c = col + pos;
    wrap_toolkit_position(r, c);
    model_.cursor_x = c;
    model_.cursor_y = r + 1;
  };
  auto finish = [&](const std::string& final_text, int result) {
    std::string shown = left_justified(final_text.c_str(), length);
    std::memcpy(data, shown.data(), shown.size());
    data[length] = '\0';
    text = shown;
    pos = 0;
    draw();
    set_crsr(row, col + length);
    return result;
  };

  for (;;) {
    draw();
    Key key = toolkit_key();
    if (message_shown) {
      for (int x = 1; x <= kColumns; ++x)
        model_.put(x, kMessageLine, message_saved[x - 1].ch, message_saved[x - 1].attr);
      message_shown = false;
    }
    auto refuse = [&] {
      for (int x = 1; x <= kColumns; ++x) message_saved[x - 1] = model_.at(x, kMessageLine);
      put_text(1, kMessageLine, "Invalid function key", message);
      message_shown = true;
    };
    if (first && blanks_field_as_first_key(key)) {
      text.assign(static_cast<std::size_t>(length), ' ');
      pos = 0;
    }
    first = false;

    if (!key.special()) {
      switch (key.code) {
        case chars::enter:
          return finish(text, 0);
        case chars::ctrl_enter:
          return finish(initial, 1);
        case chars::esc:
          show_status_line();
          continue;
        case chars::backspace:
          if (pos > 0) {
            text.erase(static_cast<std::size_t>(pos - 1), 1);
            text.push_back(' ');
            --pos;
          }
          continue;
        case chars::tab:
          pos = std::min(pos + 4, length - 1);
          continue;
        case chars::ctrl_backspace:
          text.assign(static_cast<std::size_t>(length), ' ');
          pos = 0;
          continue;
        default:
          break;
      }
      if (key.code < 32) {
        refuse();
        continue;
      }
      const int typed_at = pos;
      if (insert_mode_) {
        text.insert(static_cast<std::size_t>(pos), 1, static_cast<char>(key.code));
        text.resize(static_cast<std::size_t>(length));
      } else {
        text[static_cast<std::size_t>(pos)] = static_cast<char>(key.code);
      }
      if (typed_at == length - 1) return finish(text, 0);
      ++pos;
      continue;
    }

    if (leaves_field(key)) return finish(text, 1);
    if (!known_special(key.scan)) return finish(initial, -1);
    switch (key.scan) {
      case scan::left:
        if (pos > 0) --pos;
        break;
      case scan::right:
        if (pos < length - 1) ++pos;
        break;
      case scan::shift_tab:
        pos = std::max(pos - 4, 0);
        break;
      case scan::del:
        text.erase(static_cast<std::size_t>(pos), 1);
        text.push_back(' ');
        break;
      case scan::ins:
        insert_mode_ = !insert_mode_;
        break;
      case scan::f1:
        show_help_window();
        break;
      case scan::f2:
        text = initial;
        pos = 0;
        break;
      default:
        refuse();
        break;
    }
  }
}

void Screen::show_status_line() {
  char line[kColumns + 1];
  std::snprintf(line, sizeof line, "%-80s",
                insert_mode_ ? " Field entry: INSERT      F1 Help   F2 Start value   Ins Overwrite   ALT-X End"
                             : " Field entry: OVERWRITE   F1 Help   F2 Start value   Ins Insert      ALT-X End");
  put_text(1, kStatusLine, line, reverse);
}

void Screen::show_help_window() {
  static const char* const kHelp[] = {
      "+--------------------- Field entry help ---------------------+",
      "|  Type to replace the value shown; Enter alone keeps it.    |",
      "|  Left / Right      move one position                       |",
      "|  Tab / Shift-Tab   move four positions                     |",
      "|  Backspace         delete the character before the cursor  |",
      "|  Del               delete the character under the cursor   |",
      "|  Ctrl-Backspace    blank the field  (also Ctrl-U)          |",
      "|  Ins               switch between insert and overwrite     |",
      "|  F2                show the value the field started with   |",
      "|  Ctrl-Enter        leave the field unchanged  (Ctrl-J)     |",
      "|  ALT-X             end the program  (Esc x)                |",
      "+------------------ press any key to go on ------------------+",
  };
  constexpr int kTop = 6, kLeft = 10;
  const int rows = static_cast<int>(sizeof kHelp / sizeof kHelp[0]);
  const int width = static_cast<int>(std::strlen(kHelp[0]));
  std::vector<Cell> covered;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) covered.push_back(model_.at(kLeft + x, kTop + y));
  const int cursor_x = model_.cursor_x, cursor_y = model_.cursor_y;
  for (int y = 0; y < rows; ++y) put_text(kLeft, kTop + y, kHelp[y], reverse);
  (void)toolkit_key();
  std::size_t i = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x, ++i) model_.put(kLeft + x, kTop + y, covered[i].ch, covered[i].attr);
  model_.cursor_x = cursor_x;
  model_.cursor_y = cursor_y;
}

}  // namespace qv::screen
