// The screens of the optimum portfolio plan: the efficient sets report, the
// optimum portfolios with the money-market mix, and the model portfolios.
#pragma once

#include "optimiser/optimum_portfolios.h"
#include "screens/run_context.h"

namespace qv::screens {

// Reads the client files back, solves the plan, shows the efficient sets and
// the optimum portfolios with the money-market mix. Ends the run when no plan
// can be formed, after saying why, and as a failure when a client file cannot
// be read back.
Next portman(RunContext& ctx);
// Model portfolios, one screen per model, until the user declines.
void model(RunContext& ctx);

// The report "PORTFOLIO'S EFFICIENT SETS" of the plan's sets and a key wait.
// When no set could be formed the report says so and the run ends.
Next efront(RunContext& ctx);
// The optimum portfolios screen, captured, then the money-market entries and,
// for a positive share, the mix.
void newall(RunContext& ctx);
// The second screen: the two entries and, when the share is positive, the
// mix of the sets `figures`.
void money_market_entries_and_mix(RunContext& ctx, const optimiser::OptimumPortfolios& figures);

}  // namespace qv::screens
