// The window toolkit over the console: its cursor and positioned output in
// toolkit coordinates (row r is screen line r + 1, converted by toolkit_pos
// alone), field entry, key waits with the ALT-X end query, and its own way
// out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screen/console.h"

namespace qv::screen {

class Toolkit : public Console {
 public:
  using Console::Console;

  void clr_scrn(const char* title);
  void set_crsr(int row, int col);
  void display(const char* text, int row, int col, Attr attribute);
  // Edits the field of `length` characters at the toolkit cursor; `data`
  // holds length + 1 bytes. 0: ended by Enter or a full field; 1: ended by a
  // leaving key or left unchanged by Ctrl-Enter; -1: an unknown special key.
  int accept(char* data, Attr attribute, int length);
  void read_kb();
  int grabchar();

  // Lines the help window (F1 in a field) shows below its own for as long as
  // they are set, saying what the fields being entered may hold; an empty
  // list takes them away. The window has room for kFieldHelpLines lines of
  // kFieldHelpWidth characters: lines beyond are left out, longer ones cut.
  static constexpr int kFieldHelpWidth = 58;
  static constexpr int kFieldHelpLines = 9;
  void set_field_help(std::vector<std::string> lines) { field_help_ = std::move(lines); }

  // Shows `text` on the message line (line 25) until the toolkit reads its
  // next key, then puts the line back as it was.
  void message_until_next_key(const char* text);
  // Ends the program at once: closing message on line 25, exit status.
  [[noreturn]] void goodbye(int status);
  // The toolkit's own record of the cursor, as a place on the screen.
  Pos toolkit_cursor() const { return tk_cursor_; }

  // What the exit hook does when the program ends without the orderly flag.
  void run_exit_hook();

  // The toolkit's settings that the program writes. CLR_TONE 0: the
  // one-line sign-on at start-up. xgoodbye 1: the program ends knowingly.
  unsigned char CLR_TONE = 0;
  int xgoodbye = 0;

 private:
  // A toolkit key wait: ALT-X (or 0,0) asks whether to end the program.
  Key toolkit_key();
  void alt_x_query();
  void show_help_window();
  void show_status_line(bool inserting);

  void take_down_message();

  std::vector<std::string> field_help_;
  Line under_message_{};  // line 25 as it was under a message
  bool message_shown_ = false;
  Pos tk_cursor_ = toolkit_pos(1, 1);
};

}  // namespace qv::screen
