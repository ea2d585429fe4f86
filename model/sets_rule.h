// Which rule gave a plan's ten efficient sets, in the words of the efficient
// sets report.
#pragma once

#include "model/plan_state.h"

namespace qv {

// The efficient sets report's line for the rule, upper case; nullptr for the
// plain closed form, which needs no line.
const char* sets_rule_line(SetsMethod method);

}  // namespace qv
