// The toolkit's start-up, its key waits with the ALT-X end query, its
// messages shown until the next key, and its own way out.
#include <cstdio>

#include "screen/toolkit.h"

#include "model/exit_status.h"

namespace qv::screen {

namespace {
constexpr int kMessageLine = 25;

struct SavedLine {
  std::array<Cell, kColumns> cells;
};

SavedLine save_line(const ScreenModel& m, int y) {
  SavedLine s;
  for (int x = 1; x <= kColumns; ++x) s.cells[x - 1] = m.at(x, y);
  return s;
}

void restore_line(ScreenModel& m, int y, const SavedLine& s) {
  for (int x = 1; x <= kColumns; ++x) m.put(x, y, s.cells[x - 1].ch, s.cells[x - 1].attr);
}

void blank_line(ScreenModel& m, int y) {
  for (int x = 1; x <= kColumns; ++x) m.put(x, y, ' ', console);
}
}  // namespace

void Toolkit::clr_scrn(const char* /*title*/) {
  model_.clear();
  xgoodbye = 0;
  set_crsr(1, 1);
  if (CLR_TONE == 0) {
    // The one-line sign-on, right-justified in columns 41..79 of line 25.
    char line[40];
    std::snprintf(line, sizeof line, "%39s", "Orvellan Financial Systems");
    put_text(41, kMessageLine, line, message);
    backend_.beep();
    backend_.hold(model_, 400);
    blank_line(model_, kMessageLine);
  }
}

Key Toolkit::toolkit_key() {
  for (;;) {
    Key key = next_key();
    take_down_message();
    if (!is_alt_x(key)) return key;
    alt_x_query();
  }
}

void Toolkit::message_until_next_key(const char* text) {
  take_down_message();
  for (int x = 1; x <= kColumns; ++x) under_message_[x - 1] = model_.at(x, kMessageLine);
  blank_line(model_, kMessageLine);
  put_text(1, kMessageLine, std::string(text).substr(0, kColumns), message);
  message_shown_ = true;
}

void Toolkit::take_down_message() {
  if (!message_shown_) return;
  for (int x = 1; x <= kColumns; ++x)
    model_.put(x, kMessageLine, under_message_[x - 1].ch, under_message_[x - 1].attr);
  message_shown_ = false;
}

void Toolkit::alt_x_query() {
  const SavedLine saved = save_line(model_, kMessageLine);
  const int cursor_x = model_.cursor_x, cursor_y = model_.cursor_y;
  char query[64];
  std::snprintf(query, sizeof query, "%*.*s? %c,%c", 34, 34, " Do you want to terminate", 'Y', 'N');
  blank_line(model_, kMessageLine);
  put_text(1, kMessageLine, query, message);
  const int answer_x = static_cast<int>(std::string(query).size()) + 1;
  for (;;) {
    model_.cursor_x = answer_x;
    model_.cursor_y = kMessageLine;
    Key answer = next_key();
    if (answer.code == 'Y' || answer.code == 'y') goodbye(kStatusNormal);
    if (answer.code == 'N' || answer.code == 'n') break;
    put_text(answer_x, kMessageLine, " Invalid entry", message);
  }
  restore_line(model_, kMessageLine, saved);
  model_.cursor_x = cursor_x;
  model_.cursor_y = cursor_y;
}

void Toolkit::read_kb() { (void)toolkit_key(); }

int Toolkit::grabchar() {
  Key key = toolkit_key();
  return key.special() ? key.scan << 8 : key.code;
}

void Toolkit::goodbye(int status) {
  xgoodbye = 1;
  blank_line(model_, kMessageLine);
  put_text(1, kMessageLine, " Normal end to this program.           ", message);
  model_.cursor_x = 41;
  model_.cursor_y = kMessageLine;
  exit_program(status);
}

}  // namespace qv::screen
