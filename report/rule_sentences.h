// The rule that gave a plan's optimum portfolios, as a sentence for the
// client reading the page.
#pragma once

#include "model/plan_state.h"

namespace qv::report {

// The sentence for `method`, from one table: a new rule is a new row.
const char* rule_sentence(SetsMethod method);

}  // namespace qv::report
