// The toolkit's cursor and positioned output, in toolkit coordinates.
#include <algorithm>
#include <string_view>

#include "screen/toolkit.h"

namespace qv::screen {

void Toolkit::set_crsr(int row, int col) {
  tk_cursor_ = toolkit_pos(row, col);
  place_cursor(tk_cursor_);
}

void Toolkit::display(const char* text, int row, int col, Attr attribute) {
  if (row != 0 || col != 0) set_crsr(row, col);
  const Pos start = tk_cursor_;
  const std::string_view all(text);
  const std::size_t room = static_cast<std::size_t>(kColumns - start.x + 1);
  // A text wider than the room left on its row goes on in pieces of that
  // width on the rows below, each from the same starting column.
  Pos piece = start;
  std::size_t done = 0, last_piece = 0;
  do {
    last_piece = std::min(room, all.size() - done);
    write(piece, all.substr(done, last_piece), attribute);
    done += last_piece;
    if (done < all.size()) piece = toolkit_pos(toolkit_row(piece) + 1, start.x);
  } while (done < all.size());
  set_crsr(toolkit_row(piece), start.x + static_cast<int>(last_piece));
}

void Toolkit::run_exit_hook() {
  if (xgoodbye == 0) write(Pos{20, 24}, "Program exit without using 'goodbye' function", message);
}

}  // namespace qv::screen
