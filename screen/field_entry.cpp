// Field entry: one text field at the toolkit cursor, edited in place.
//
// The field shows its current contents; the first editing key blanks it so
// typing replaces the value, while Enter alone keeps it. Entry ends on Enter,
// on a character typed into the last position, or on a leaving key.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace qv::screen {

namespace {

constexpr int kMessageLine = 25;
constexpr int kMaxFieldLength = 254;

// The text with leading blanks dropped, cut or blank-filled to `length`.
std::string left_justified(std::string_view s, int length) {
  const std::size_t first = s.find_first_not_of(' ');
  std::string out(first == std::string_view::npos ? std::string_view() : s.substr(first));
  out.resize(static_cast<std::size_t>(length), ' ');
  return out;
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

// "Invalid function key" on the message line until the next key, with the
// line as it stood put back afterwards.
class RefusalMessage {
 public:
  explicit RefusalMessage(ScreenModel& model) : model_(model) {}
  void show() {
    for (int x = 1; x <= kColumns; ++x) saved_[x - 1] = model_.at(x, kMessageLine);
    const std::string_view text = "Invalid function key";
    for (std::size_t i = 0; i < text.size(); ++i)
      model_.put(static_cast<int>(i) + 1, kMessageLine, static_cast<std::uint8_t>(text[i]), message);
    shown_ = true;
  }
  void clear() {
    if (!shown_) return;
    for (int x = 1; x <= kColumns; ++x) model_.put(x, kMessageLine, saved_[x - 1].ch, saved_[x - 1].attr);
    shown_ = false;
  }

 private:
  ScreenModel& model_;
  std::array<Cell, kColumns> saved_{};
  bool shown_ = false;
};

}  // namespace

int Toolkit::accept(char* data, int /*justify*/, Attr attribute, int length, int /*decimals*/) {
  if (data == nullptr || length < 1) return -1;
  length = std::min(length, kMaxFieldLength);
  const int row = tk_row_, col = tk_col_;
  // The caller's buffer holds length + 1 bytes: never read beyond them, even
  // when no terminator comes before.
  const void* terminator = std::memchr(data, '\0', static_cast<std::size_t>(length));
  const std::size_t held = terminator ? static_cast<std::size_t>(static_cast<const char*>(terminator) - data)
                                      : static_cast<std::size_t>(length);
  const std::string initial = left_justified(std::string_view(data, held), length);
  std::string text = initial;
  int pos = 0;
  bool first = true;
  bool insert = true;  // every field starts inserting
  bool status_shown = false;
  RefusalMessage refusal(model_);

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
  // Ends entry. Only a kept entry touches `data`; otherwise the buffer stays
  // exactly as the caller gave it (length and terminator included) and the
  // field shows the value it started with.
  auto finish = [&](int result, bool keep_entry) {
    if (keep_entry) {
      text = left_justified(text, length);
      std::memcpy(data, text.data(), static_cast<std::size_t>(length));
      data[length] = '\0';
    } else {
      text = initial;
    }
    pos = 0;
    draw();
    set_crsr(row, col + length);
    return result;
  };
  auto blank_field = [&] {
    text.assign(static_cast<std::size_t>(length), ' ');
    pos = 0;
  };

  for (;;) {
    draw();
    const Key key = toolkit_key();
    refusal.clear();
    if (first && blanks_field_as_first_key(key)) blank_field();
    first = false;

    if (!key.special()) {
      switch (key.code) {
        case chars::enter:
          return finish(0, true);
        case chars::ctrl_enter:
          return finish(1, false);
        case chars::esc:
          show_status_line(insert);
          status_shown = true;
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
          blank_field();
          continue;
        default:
          break;
      }
      if (key.code < 32) {
        refusal.show();
        continue;
      }
      if (insert) {
        text.insert(static_cast<std::size_t>(pos), 1, static_cast<char>(key.code));
        text.resize(static_cast<std::size_t>(length));
      } else {
        text[static_cast<std::size_t>(pos)] = static_cast<char>(key.code);
      }
      if (pos == length - 1) return finish(0, true);
      ++pos;
      continue;
    }

    if (leaves_field(key)) return finish(1, true);
    if (!known_special(key.scan)) return finish(-1, false);
    switch (key.scan) {
      case scan::left:
        pos = std::max(pos - 1, 0);
        break;
      case scan::right:
        pos = std::min(pos + 1, length - 1);
        break;
      case scan::shift_tab:
        pos = std::max(pos - 4, 0);
        break;
      case scan::del:
        text.erase(static_cast<std::size_t>(pos), 1);
        text.push_back(' ');
        break;
      case scan::ins:
        insert = !insert;
        // A status line already on show must not name the old mode.
        if (status_shown) show_status_line(insert);
        break;
      case scan::f1:
        show_help_window();
        break;
      case scan::f2:
        text = initial;
        pos = 0;
        break;
      default:  // F3..F9
        refusal.show();
        break;
    }
  }
}

}  // namespace qv::screen
