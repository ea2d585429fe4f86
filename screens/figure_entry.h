// The money-market and model entries: a figure typed into a field of 5
// characters and read with atof. A figure no screen can show is refused at
// its field and asked again.
#pragma once

#include "model/limits.h"
#include "screen/screen.h"

namespace qv::screens {

// Whether atof of `text` is a figure the plan can work with and show: finite
// and less than 1,000,000 in size ("inf", "nan" and "1e30" all fit the field).
bool figure_in_range(const char* text);

// Field entry of 5 characters into `field` at toolkit (row, col), repeated
// while the figure typed is out of range: "NUMBER OUT OF RANGE - PLEASE
// RE-ENTER" stands on line 25 until the next key, and the field is asked
// again with the value it had before.
void prompt_figure(screen::Screen& io, FigureField& field, int row, int col);

}  // namespace qv::screens
