// Field entry: one text field at the toolkit cursor, edited in place by the
// field editor's rules, with what the toolkit shows around it.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "screen/field_editor.h"
#include "screen/toolkit.h"

namespace qv::screen {

namespace {

constexpr int kStatusLine = 1;
constexpr int kMessageLine = 25;
constexpr int kMaxFieldLength = 254;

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

// Line 1 as it stood before the status line first covered it, put back when
// the field ends: the screen around a field, and so any copy of it taken
// later, keeps its own first line.
class CoveredStatusLine {
 public:
  explicit CoveredStatusLine(ScreenModel& model) : model_(model) {}
  void keep_once() {
    if (kept_) return;
    for (int x = 1; x <= kColumns; ++x) saved_[x - 1] = model_.at(x, kStatusLine);
    kept_ = true;
  }
  void put_back() {
    if (!kept_) return;
    for (int x = 1; x <= kColumns; ++x) model_.put(x, kStatusLine, saved_[x - 1].ch, saved_[x - 1].attr);
    kept_ = false;
  }
  bool covered() const { return kept_; }

 private:
  ScreenModel& model_;
  std::array<Cell, kColumns> saved_{};
  bool kept_ = false;
};

}  // namespace

int Toolkit::accept(char* data, Attr attribute, int length) {
  if (data == nullptr || length < 1) return -1;
  length = std::min(length, kMaxFieldLength);
  const int row = tk_row_, col = tk_col_;
  // The caller's buffer holds length + 1 bytes: never read beyond them, even
  // when no terminator comes before.
  const void* terminator = std::memchr(data, '\0', static_cast<std::size_t>(length));
  const std::size_t held = terminator ? static_cast<std::size_t>(static_cast<const char*>(terminator) - data)
                                      : static_cast<std::size_t>(length);
  FieldEditor editor(std::string_view(data, held), length);
  CoveredStatusLine status_line(model_);
  RefusalMessage refusal(model_);

  auto draw = [&] {
    const std::string& text = editor.text();
    for (int i = 0; i < length; ++i) {
      int r = row, c = col + i;
      wrap_toolkit_position(r, c);
      model_.put(c, r + 1, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attribute);
    }
    int r = row, c = col + editor.position();
    wrap_toolkit_position(r, c);
    model_.cursor_x = c;
    model_.cursor_y = r + 1;
  };

  for (;;) {
    draw();
    const Key key = toolkit_key();
    refusal.clear();
    switch (editor.apply(key)) {
      case FieldEditor::Step::go_on:
        break;
      case FieldEditor::Step::show_status:
        status_line.keep_once();
        show_status_line(editor.inserting());
        break;
      case FieldEditor::Step::mode_switched:
        // A status line already on show must not name the old mode.
        if (status_line.covered()) show_status_line(editor.inserting());
        break;
      case FieldEditor::Step::show_help:
        show_help_window();
        break;
      case FieldEditor::Step::refuse:
        refusal.show();
        break;
      case FieldEditor::Step::finish:
        // Only a kept entry touches `data`; otherwise the buffer stays
        // exactly as the caller gave it (length and terminator included) and
        // the field shows the value it started with.
        if (editor.kept()) {
          std::memcpy(data, editor.text().data(), static_cast<std::size_t>(length));
          data[length] = '\0';
        }
        status_line.put_back();
        draw();
        set_crsr(row, col + length);
        return editor.result();
    }
  }
}

}  // namespace qv::screen
