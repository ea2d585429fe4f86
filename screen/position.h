// The one coordinate type of the screen layer, and the one place where the
// toolkit's (row, column) meets the screen's (column, line).
#pragma once

#include <ostream>

namespace qv::screen {

// A place on the screen: column x and line y, both from 1, line 1 at the top
// (console coordinates).
struct Pos {
  int x = 1;
  int y = 1;
  bool operator==(const Pos&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pos& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// The toolkit's rows 1 to 23 are the screen's lines 2 to 24.
inline constexpr int kToolkitRows = 23;

// Where toolkit position (row, col) is on the screen, after the toolkit's
// wrapping: the column first (a column above 80 goes on in the next row, one
// below 1 in the previous), then the row (into 1..23). Any int position
// wraps, without overflow.
Pos toolkit_pos(int row, int col);

// The toolkit row of a place on the screen's lines 2 to 24.
inline int toolkit_row(Pos p) { return p.y - 1; }

}  // namespace qv::screen
