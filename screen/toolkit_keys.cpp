// The toolkit's start-up, its key waits with the ALT-X end query, its
// messages shown until the next key, and its own way out.
#include <cstdio>

#include "screen/toolkit.h"

#include "model/exit_status.h"

namespace qv::screen {

namespace {
constexpr int kMessageLine = 25;
}  // namespace

void Toolkit::clr_scrn(const char* /*title*/) {
  clrscr();
  // Until goodbye() sets this to 1, run_exit_hook() reports an exit as unplanned.
  xgoodbye = 0;
  set_crsr(1, 1);
  if (CLR_TONE == 0) {
    // The one-line sign-on, right-justified in columns 41..79 of line 25.
    char sign_on[40];
    // The text has 26 characters, so 13 blanks go before it and it stands in columns 54 to 79; the
    // 39 characters and the terminating null fill the buffer exactly.
    std::snprintf(sign_on, sizeof sign_on, "%39s", "Orvellan Financial Systems");
    write(Pos{41, kMessageLine}, sign_on, message);
    backend_.beep();
    backend_.hold(model_, 400);
    blank_line(kMessageLine);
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
  // A message still up is taken down first, so that under_message_ holds the program's own line
  // and not the earlier message.
  take_down_message();
  under_message_ = line(kMessageLine);
  blank_line(kMessageLine);
  write(Pos{1, kMessageLine}, text, message);
  message_shown_ = true;
}

void Toolkit::take_down_message() {
  if (!message_shown_) return;
  put_line(kMessageLine, under_message_);
  message_shown_ = false;
}

void Toolkit::alt_x_query() {
  const Line saved = line(kMessageLine);
  const Pos was = cursor();
  char query[64];
  // The 25 characters are padded in front to 34, so the question mark follows "terminate"
  // directly, as SizeNotice::end_query_showing() expects. The query is 39 long and the answer goes
  // in column 40.
  std::snprintf(query, sizeof query, "%*.*s? %c,%c", 34, 34, " Do you want to terminate", 'Y', 'N');
  blank_line(kMessageLine);
  write(Pos{1, kMessageLine}, query, message);
  const Pos answer_at{static_cast<int>(std::string(query).size()) + 1, kMessageLine};
  for (;;) {
    place_cursor(answer_at);
    // Read with next_key(), not toolkit_key(), so ALT-X here cannot open a second query inside
    // this one.
    Key answer = next_key();
    if (answer.code == 'Y' || answer.code == 'y') goodbye(kStatusNormal);
    if (answer.code == 'N' || answer.code == 'n') break;
    write(answer_at, " Invalid entry", message);
  }
  put_line(kMessageLine, saved);
  place_cursor(was);
}

void Toolkit::read_kb() { (void)toolkit_key(); }

int Toolkit::grabchar() {
  Key key = toolkit_key();
  // A special key comes back with its scan code above a zero low byte: scan 59 gives 15104.
  return key.special() ? key.scan << 8 : key.code;
}

void Toolkit::goodbye(int status) {
  // Set before exit_program(), so that the exit hook writes nothing over the closing message.
  xgoodbye = 1;
  blank_line(kMessageLine);
  write(Pos{1, kMessageLine}, " Normal end to this program.           ", message);
  place_cursor(Pos{41, kMessageLine});
  exit_program(status);
}

}  // namespace qv::screen
