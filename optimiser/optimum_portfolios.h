// The ten optimum portfolios: weights, return, risk, risk-to-return figure
// and beta of the efficient sets, their screen and the money-market mix.
#pragma once

#include "driver/working_state.h"
#include "optimiser/plan.h"
#include "optimiser/plan_state.h"

namespace qv::optimiser {

struct OptimumPortfolios {
  double shown_return[11] = {};  // percent
  double shown_risk[11] = {};    // percent
  double shown_rr[11] = {};      // risk as a percentage of the return; NaN when the return is 0
  double sp_rr = 0;              // the S&P's figure; NaN when its mean is 0
};

// From c, t[1], v and retrisk[1..10]: t[2], x, devport, porbeta and
// optport for portfolios 1..10 (x holds portfolio 10's weights afterwards).
OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws);

// The optimum portfolios screen, captured, then the money-market entries and,
// for a positive share, the mix.
void newall(PlanContext& ctx);

}  // namespace qv::optimiser
