// The rule that gave a plan's optimum portfolios, as a sentence for the
// client reading the page.
#pragma once

#include "model/plan_state.h"

namespace qv::report {

// The sentence for `method`, from one table: a new rule is a new row.
// `limited` says whether the client's limits bind any weight (a MIN above
// 0 or a MAX below 100): settings whose limits are all 0 and 100 plan as
// the long-only frontier does, and their sentence does not speak of limits.
const char* rule_sentence(SetsMethod method, bool limited = true);

}  // namespace qv::report
