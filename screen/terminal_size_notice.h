// What a terminal smaller than 80 x 25 shows instead of the screen: the size
// needed and the size it has, until it is made large enough. Meanwhile only
// ALT-X reaches the program, and, once the end query stands on line 25, the
// answer to it, so the program can still be ended but nothing is typed blind.
#pragma once

#include <string>
#include <vector>

#include "screen/key.h"
#include "screen/screen_model.h"
#include "screen/terminal_renderer.h"

namespace qv::screen {

class SizeNotice {
 public:
  bool showing() const { return showing_; }
  void hide() { showing_ = false; }
  // The next show() draws the notice afresh (after a resize or a stop).
  void invalidate() { shown_.clear(); }

  // The bytes that put the notice on a terminal of `columns` x `lines`;
  // empty when it already shows the same.
  std::string show(const TerminalCaps& caps, int columns, int lines, const ScreenModel& screen);

  bool lets_through(Key key, const ScreenModel& screen) const;

  // The notice's lines, each cut to the terminal's width, no more lines than
  // it has.
  static std::vector<std::string> text(int columns, int lines, bool end_query);
  // The toolkit's end query stands on line 25.
  static bool end_query_showing(const ScreenModel& screen);

 private:
  bool showing_ = false;
  std::vector<std::string> shown_;
};

}  // namespace qv::screen
