// The editing rules of one text field, apart from any screen or keyboard:
// the text, the position in it, insert or overwrite, and whether the next
// key is the first. The field shows its current contents; the first editing
// key blanks it so typing replaces the value, while Enter alone keeps it.
// Entry ends on Enter, on a character typed into the last position, or on a
// leaving key.
#pragma once

#include <string>
#include <string_view>

#include "screen/key.h"

namespace qv::screen {

class FieldEditor {
 public:
  // What the field's owner does after a key.
  enum class Step {
    go_on,          // keep editing
    finish,         // entry ended: see result() and kept()
    show_status,    // Esc: show the status line naming the mode
    mode_switched,  // Ins: a status line on show must name the new mode
    show_help,      // F1: the help window, until a key
    refuse,         // a key with no use here: "Invalid function key"
  };

  // `initial` is what the field starts with, leading blanks dropped, cut or
  // blank-filled to `length` (at least 1).
  FieldEditor(std::string_view initial, int length);

  Step apply(Key key);

  const std::string& text() const { return text_; }
  int position() const { return pos_; }
  bool inserting() const { return insert_; }
  // After `finish`: the toolkit's result (0 Enter or a full field, 1 a
  // leaving key or Ctrl-Enter, -1 an unknown special key), and whether the
  // entry is kept (else the field goes back to its starting value).
  int result() const { return result_; }
  bool kept() const { return kept_; }

  // The text with leading blanks dropped, cut or blank-filled to `length`.
  static std::string left_justified(std::string_view s, int length);

 private:
  Step finish(int result, bool keep);
  Step apply_character(std::uint8_t c);
  Step apply_special(std::uint8_t scan);
  void blank();

  int length_;
  std::string initial_;
  std::string text_;
  int pos_ = 0;
  bool first_ = true;
  bool insert_ = true;  // every field starts inserting
  int result_ = 0;
  bool kept_ = false;
};

}  // namespace qv::screen
