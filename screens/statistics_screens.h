// The three statistics screens: the table, the covariance matrix and the
// correlation matrix, each captured when complete.
#pragma once

#include "screens/run_context.h"

namespace qv::screens {

// Shows the three screens. A statistics-only run ends after the last one.
Next statistics_screens(RunContext& ctx);

}  // namespace qv::screens
