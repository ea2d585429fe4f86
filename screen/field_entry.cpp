// Field entry: one text field at the toolkit cursor, edited in place by the
// field editor's rules, with what the toolkit shows around it.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "screen/field_editor.h"
#include "screen/toolkit.h"

namespace qv::screen {

namespace {

constexpr int kStatusLine = 1;
constexpr int kMessageLine = 25;
constexpr int kMaxFieldLength = 254;
constexpr int kCtrlC = 0x03;
// After "Invalid function key" and two blanks.
constexpr int kCtrlCHintColumn = 23;

}  // namespace

int Toolkit::accept(char* data, Attr attribute, int length) {
  if (data == nullptr || length < 1) return -1;
  length = std::min(length, kMaxFieldLength);
  const Pos start = tk_cursor_;
  const int row = toolkit_row(start), col = start.x;
  // The caller's buffer holds length + 1 bytes: never read beyond them, even
  // when no terminator comes before.
  const void* terminator = std::memchr(data, '\0', static_cast<std::size_t>(length));
  const std::size_t held = terminator ? static_cast<std::size_t>(static_cast<const char*>(terminator) - data)
                                      : static_cast<std::size_t>(length);
  FieldEditor editor(std::string_view(data, held), length);
  // Line 1 as it stood before the status line first covered it, put back
  // when the field ends: the screen around a field, and so any copy of it
  // taken later, keeps its own first line.
  std::optional<Line> under_status;
  // Line 25 under "Invalid function key", which shows until the next key.
  std::optional<Line> under_refusal;

  auto draw = [&] {
    const std::string& text = editor.text();
    // Cell by cell: a field that reaches past column 80 goes on in the next row.
    for (int i = 0; i < length; ++i)
      write(toolkit_pos(row, col + i), std::string_view(text).substr(static_cast<std::size_t>(i), 1), attribute);
    place_cursor(toolkit_pos(row, col + editor.position()));
  };

  for (;;) {
    draw();
    const Key key = toolkit_key();
    if (under_refusal) put_line(kMessageLine, *under_refusal);
    under_refusal.reset();
    switch (editor.apply(key)) {
      case FieldEditor::Step::go_on:
        break;
      case FieldEditor::Step::show_status:
        if (!under_status) under_status = line(kStatusLine);
        show_status_line(editor.inserting());
        break;
      case FieldEditor::Step::mode_switched:
        // A status line already on show must not name the old mode.
        if (under_status) show_status_line(editor.inserting());
        break;
      case FieldEditor::Step::show_help:
        show_help_window();
        break;
      case FieldEditor::Step::refuse:
        under_refusal = line(kMessageLine);
        write(Pos{1, kMessageLine}, "Invalid function key", message);
        // Ctrl-C, which ends most programs, ends this one only by ALT-X.
        if (key.code == kCtrlC) write(Pos{kCtrlCHintColumn, kMessageLine}, "ALT-X ENDS THE PROGRAM", message);
        break;
      case FieldEditor::Step::finish:
        // Only a kept entry touches `data`; otherwise the buffer stays
        // exactly as the caller gave it (length and terminator included) and
        // the field shows the value it started with.
        if (editor.kept()) {
          std::memcpy(data, editor.text().data(), static_cast<std::size_t>(length));
          data[length] = '\0';
        }
        if (under_status) put_line(kStatusLine, *under_status);
        draw();
        set_crsr(row, col + length);
        return editor.result();
    }
  }
}

}  // namespace qv::screen
