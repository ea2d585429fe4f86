#include "screen/terminal_size_notice.h"

namespace qv::screen {

std::vector<std::string> SizeNotice::text(int columns, int lines, bool end_query) {
  std::vector<std::string> all = {
      "QUORVANT needs 80 x 25.",
      "This terminal: " + std::to_string(columns) + " x " + std::to_string(lines) + ".",
      end_query ? "End the program? Y,N" : "ALT-X ends the program.",
  };
  std::vector<std::string> fitted;
  for (const std::string& line : all) {
    if (static_cast<int>(fitted.size()) >= lines) break;
    // A negative width cast to size_t would be huge and keep the whole line, so widths of 0 or
    // less give an empty one.
    fitted.push_back(line.substr(0, columns > 0 ? static_cast<std::size_t>(columns) : 0));
  }
  return fitted;
}

bool SizeNotice::end_query_showing(const ScreenModel& screen) {
  return screen.line_text(kLines).find("Do you want to terminate?") != std::string::npos;
}

std::string SizeNotice::show(const TerminalCaps& caps, int columns, int lines, const ScreenModel& screen) {
  std::vector<std::string> wanted = text(columns, lines, end_query_showing(screen));
  // After hide() the flag is false, so even an unchanged notice is sent again.
  if (showing_ && wanted == shown_) return {};
  showing_ = true;
  shown_ = wanted;
  std::string out = caps.reset + caps.clear_screen;
  for (std::size_t i = 0; i < wanted.size(); ++i) out += caps.move_to(static_cast<int>(i) + 1, 1) + wanted[i];
  return out + caps.show_cursor;
}

bool SizeNotice::lets_through(Key key, const ScreenModel& screen) const {
  return is_alt_x(key) || end_query_showing(screen);
}

}  // namespace qv::screen
