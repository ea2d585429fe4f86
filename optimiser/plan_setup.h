// The plan's set-up: from the figures read back from the client files to the
// frontier coefficients c.
#pragma once

#include <string>

#include "model/plan_state.h"
#include "optimiser/dependent_returns.h"

namespace qv::optimiser {

using qv::SetupOutcome;

// Builds the covariance matrix V (plan scale) and the constraint rows from
// the plan's data (n, a_str, retin, devin and covar as the readers left
// them), inverts twice and leaves c, t[1] and v (V before inversion) in the
// solution for the efficient sets and the optimum portfolios, and b and p1
// in the workspace. retin, devin and the covariance slots read are left in
// their three-decimal forms. Anything but `ok` means c is not to be
// used. `rank` is what returns_rank found in the statistics the client files
// were written from; a deficient rank ends the set-up before the first
// inversion.
SetupOutcome plan_setup(PlanState& plan, ReturnsRank rank = ReturnsRank::full);

// Why no optimum portfolios can be formed, in a short upper-case line.
const char* setup_failure_reason(SetupOutcome outcome);
// The same for this plan's set-up, naming the investment where the reason
// is about one.
std::string setup_failure_reason(SetupOutcome outcome, const PlanState& plan);

}  // namespace qv::optimiser
