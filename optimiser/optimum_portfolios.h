// The ten optimum portfolios: weights, return, risk, risk-to-return figure
// and beta of the efficient sets.
#pragma once

#include "model/working_state.h"
#include "model/plan_state.h"

namespace qv::optimiser {

struct OptimumPortfolios {
  double shown_return[11] = {};  // percent
  double shown_risk[11] = {};    // percent
  double shown_rr[11] = {};      // risk as a percentage of the return; NaN when the return is 0
  double sp_rr = 0;              // the S&P's figure; NaN when its mean is 0
};

// From the plan's sets (their returns and weights) and, for the closed
// form's risk, c, t[1] and v: devport and porbeta for portfolios 1..10 and
// the figures shown.
OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws);

}  // namespace qv::optimiser
