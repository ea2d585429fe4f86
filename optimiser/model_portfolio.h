// One model portfolio: expected returns of the investments and of the ten
// optimum portfolios under an assumed S&P and Treasury-bill return.
#pragma once

#include "model/working_state.h"
#include "model/plan_state.h"

namespace qv::optimiser {

// The model's premium: saves riskprem in oldrprem and puts (S - T) / 100 in
// its place, with S and T from sppcnt and tblcnt.
void begin_model(PlanState& plan, WorkingState& ws);
// xnewret[i] for the model begun; NaN (shown as "N/A") when the investment's
// historical pricing return beta[i] x oldrprem + tblavg is 0.
void model_expected_return(PlanState& plan, const WorkingState& ws, int i);
// cumport[0][1..10] from optport and xnewret, with the money-market share and
// return of mmport and mmpcnt mixed in when the share is positive. A
// portfolio over an investment without an expected return has none either.
void model_portfolio_returns(PlanState& plan);
// Puts the historical premium back.
void end_model(const PlanState& plan, WorkingState& ws);

}  // namespace qv::optimiser
