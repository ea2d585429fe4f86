/*
 * Edits one field of fixed width, a key at a time, and leaves showing it to the caller. Each key
 * goes through apply, which changes the text, the position or the insert mode and returns a step
 * that says what comes next; on finish, the result and whether the text was kept are set. The text
 * holds exactly length_ characters, padded with blanks, and the position stays inside it; the
 * edits index the text without checking and rely on both.
 */
#include "screen/field_editor.h"

#include <algorithm>

namespace qv::screen {

namespace {

// Keys that leave the field count as well: Up pressed first ends entry with a blank field kept,
// while Enter or F10 pressed first keeps the old text.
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

bool leaves_field(std::uint8_t s) {
  switch (s) {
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

constexpr int kTabWidth = 4;

}  // namespace

// Drops leading blanks, then pads or cuts on the right: "  12" at length 5 becomes "12" and three
// blanks. Text of blanks alone stays blank.
std::string FieldEditor::left_justified(std::string_view s, int length) {
  const std::size_t first = s.find_first_not_of(' ');
  std::string out(first == std::string_view::npos ? std::string_view() : s.substr(first));
  out.resize(static_cast<std::size_t>(length), ' ');
  return out;
}

// Members are initialised in the order of their declaration, so length_ must be declared before
// initial_, and initial_ before text_. A length below 1 becomes 1, which gives the position a cell
// to stand on.
FieldEditor::FieldEditor(std::string_view initial, int length)
    : length_(std::max(length, 1)), initial_(left_justified(initial, length_)), text_(initial_) {}

void FieldEditor::blank() {
  text_.assign(static_cast<std::size_t>(length_), ' ');
  pos_ = 0;
}

// Without `keep` all edits are dropped and the initial text comes back.
FieldEditor::Step FieldEditor::finish(int result, bool keep) {
  result_ = result;
  kept_ = keep;
  text_ = keep ? left_justified(text_, length_) : initial_;
  pos_ = 0;
  return Step::finish;
}

FieldEditor::Step FieldEditor::apply(Key key) {
  // Blanking comes before the key acts: typing 7 over "100" leaves only the 7. Any key uses up the
  // first turn, so after F1 a typed character changes one cell instead.
  if (first_ && blanks_field_as_first_key(key)) blank();
  first_ = false;
  return key.special() ? apply_special(key.scan) : apply_character(key.code);
}

FieldEditor::Step FieldEditor::apply_character(std::uint8_t c) {
  switch (c) {
    case chars::enter:
      return finish(0, true);
    case chars::ctrl_enter:
      return finish(1, false);
    case chars::esc:
      return Step::show_status;
    case chars::backspace:
      if (pos_ > 0) {
        // The blank added at the end makes up for the erased character and keeps the width.
        text_.erase(static_cast<std::size_t>(pos_ - 1), 1);
        text_.push_back(' ');
        --pos_;
      }
      return Step::go_on;
    case chars::tab:
      pos_ = std::min(pos_ + kTabWidth, length_ - 1);
      return Step::go_on;
    case chars::ctrl_backspace:
      blank();
      return Step::go_on;
    default:
      break;
  }
  // Control codes without a case above are refused; codes from 128 up pass, as `c` is unsigned.
  if (c < 32) return Step::refuse;
  if (insert_) {
    text_.insert(static_cast<std::size_t>(pos_), 1, static_cast<char>(c));
    // Inserting pushes the last character out of the field.
    text_.resize(static_cast<std::size_t>(length_));
  } else {
    text_[static_cast<std::size_t>(pos_)] = static_cast<char>(c);
  }
  // Filling the last cell ends entry as Enter does; in a field of length 1 the first character
  // typed does so.
  if (pos_ == length_ - 1) return finish(0, true);
  ++pos_;
  return Step::go_on;
}

FieldEditor::Step FieldEditor::apply_special(std::uint8_t s) {
  if (leaves_field(s)) return finish(1, true);
  // The result -1 tells this apart from Enter (0) and from leaving the field (1).
  if (!known_special(s)) return finish(-1, false);
  switch (s) {
    case scan::left:
      pos_ = std::max(pos_ - 1, 0);
      return Step::go_on;
    case scan::right:
      pos_ = std::min(pos_ + 1, length_ - 1);
      return Step::go_on;
    case scan::shift_tab:
      pos_ = std::max(pos_ - kTabWidth, 0);
      return Step::go_on;
    case scan::del:
      text_.erase(static_cast<std::size_t>(pos_), 1);
      text_.push_back(' ');
      return Step::go_on;
    case scan::ins:
      insert_ = !insert_;
      return Step::mode_switched;
    case scan::f1:
      return Step::show_help;
    case scan::f2:
      // The first turn is already spent, so the restored text is edited, not blanked, by the next
      // key.
      text_ = initial_;
      pos_ = 0;
      return Step::go_on;
    default:  // F3..F9
      return Step::refuse;
  }
}

}  // namespace qv::screen
