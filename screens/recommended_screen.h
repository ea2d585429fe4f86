// The RECOMMENDED PORTFOLIO screen of a client with settings: the tangency
// portfolio over the rate, the portfolio recommended for the client's
// target, and the client's money put into it, with the trades from what the
// client holds.
#pragma once

#include "optimiser/plan_recommendation.h"
#include "screens/run_context.h"

namespace qv::screens {

// The recommendation, shown after the plan's screens to a client with
// settings, captured, then a key wait; any key goes on. It only draws: the
// report's record and the recommended CSV are made from the same value.
void recommended_portfolio_screen(RunContext& ctx, const optimiser::PlanRecommendation& recommendation);

}  // namespace qv::screens
