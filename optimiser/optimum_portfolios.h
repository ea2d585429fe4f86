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

// From c, t[1], v and retrisk[1..10]: t[2], x, devport, porbeta and
// optport for portfolios 1..10 (x holds portfolio 10's weights afterwards).
// Long-only sets take their weights from lowgt instead of c.
OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws);

}  // namespace qv::optimiser
