// A portfolio weight in its 6-column slot below the portfolio's figures.
#pragma once

#include "screen/screen.h"

namespace qv::screens {

// The weight in percent through fdzput at (row, col) when its text fits the
// slot; a wider one shows as asterisks filling the slot, so the next
// portfolio's weight keeps its column.
void put_weight(screen::Screen& io, int row, int col, float weight);

}  // namespace qv::screens
