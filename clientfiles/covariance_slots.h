// The covariance file's 55 slots: each pair of investments i <= j has one
// fixed slot, whatever the number of investments. Pairs whose smaller number
// is 1..5 take slots 1..40 column by column; pairs of investments 6..10 take
// slots 41..55.
//
// A slot is held as text of at most 9 characters. A value whose three-decimal
// text is longer (a covariance of 100000 or more, in the file's scale) is
// held in the longest shorter form that still reads back as nearly the same
// number, never cut short into a different number.
#pragma once

#include <string_view>

#include "model/limits.h"

namespace qv::clientfiles {

// Holds `value` in `slot`: "%6.3f" when that fits, else fewer decimals, else
// exponent form.
void store_slot_value(SlotText& slot, double value);

// Holds a slot text as read: unchanged when it fits, else the value it
// converts to (atof of the whole text), as store_slot_value holds it.
void store_slot_text(SlotText& slot, std::string_view text);

}  // namespace qv::clientfiles
