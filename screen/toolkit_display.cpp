// The toolkit's cursor and positioned output, in toolkit coordinates.
#include <algorithm>
#include <cstring>

#include "screen/toolkit.h"

namespace qv::screen {

namespace {
constexpr int kToolkitRows = 23;  // rows 1..23 are screen lines 2..24
}

void wrap_toolkit_position(int& row, int& col) {
  // Floor division in 64 bits: any int position wraps in constant time and
  // the carried rows cannot overflow.
  const long long c0 = static_cast<long long>(col) - 1;
  const long long carry = c0 >= 0 ? c0 / kColumns : -((-c0 + kColumns - 1) / kColumns);
  const long long r0 = static_cast<long long>(row) - 1 + carry;
  col = static_cast<int>(c0 - carry * kColumns + 1);
  row = static_cast<int>((r0 % kToolkitRows + kToolkitRows) % kToolkitRows + 1);
}

void Toolkit::set_crsr(int row, int col) {
  wrap_toolkit_position(row, col);
  tk_row_ = row;
  tk_col_ = col;
  model_.cursor_x = col;
  model_.cursor_y = row + 1;
}

void Toolkit::display(const char* text, int row, int col, Attr attribute) {
  if (row != 0 || col != 0) set_crsr(row, col);
  row = tk_row_;
  col = tk_col_;
  const std::size_t length = std::strlen(text);
  const std::size_t room = static_cast<std::size_t>(kColumns - col + 1);
  // A text wider than the room left on its row goes on in pieces of that
  // width on the rows below, each from the same starting column.
  std::size_t done = 0;
  int piece_row = row;
  std::size_t last_piece = 0;
  do {
    last_piece = std::min(room, length - done);
    for (std::size_t i = 0; i < last_piece; ++i)
      model_.put(col + static_cast<int>(i), piece_row + 1, static_cast<std::uint8_t>(text[done + i]), attribute);
    done += last_piece;
    if (done < length) piece_row = piece_row % kToolkitRows + 1;
  } while (done < length);
  set_crsr(piece_row, col + static_cast<int>(last_piece));
}

void Toolkit::run_exit_hook() {
  if (xgoodbye == 0) put_text(20, 24, "Program exit without using 'goodbye' function", message);
}

}  // namespace qv::screen
