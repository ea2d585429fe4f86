// Which rule gave a plan's ten efficient sets, in the words the efficient
// sets report and the report page use.
#pragma once

#include <string>

#include "model/plan_state.h"

namespace qv {

// The efficient sets report's line for the rule, upper case; nullptr for the
// plain closed form, which needs no line.
const char* sets_rule_line(SetsMethod method);

// The same words for the report page, in sentence case: "Closed form" for
// the plain closed form and "Long-only" for the sets asked for with the
// option.
std::string sets_rule_words(SetsMethod method);

}  // namespace qv
