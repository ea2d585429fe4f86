#include "screen/position.h"

#include "screen/screen_model.h"

namespace qv::screen {

Pos toolkit_pos(int row, int col) {
  // Floor division in 64 bits: any int position wraps in constant time and
  // the carried rows cannot overflow.
  const long long c0 = static_cast<long long>(col) - 1;
  const long long carry = c0 >= 0 ? c0 / kColumns : -((-c0 + kColumns - 1) / kColumns);
  const long long r0 = static_cast<long long>(row) - 1 + carry;
  const int wrapped_col = static_cast<int>(c0 - carry * kColumns + 1);
  const int wrapped_row = static_cast<int>((r0 % kToolkitRows + kToolkitRows) % kToolkitRows + 1);
  return Pos{wrapped_col, wrapped_row + 1};
}

}  // namespace qv::screen
