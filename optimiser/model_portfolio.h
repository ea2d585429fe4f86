// One model portfolio: expected returns of the investments and of the ten
// optimum portfolios under an assumed S&P and Treasury-bill return.
#pragma once

#include "model/plan_state.h"
#include "model/working_state.h"

namespace qv::optimiser {

struct ModelReturns {
  float riskprem = 0;            // the model's premium, (S - T) / 100
  PortfolioFigures xnewret = {};  // expected return of investments 1..n
  PortfolioFigures cumport = {};  // expected return of optimum portfolios 1..10
};

// The model of the entries sppcnt (S) and tblcnt (T), with the money-market
// share and return of mmport and mmpcnt mixed in when the share is
// positive, over the weights optport and the statistics of ws (whose
// historical premium riskprem it leaves as it is). An investment's expected
// return is NaN (shown as "N/A") when its historical pricing return
// beta[i] x riskprem + tblavg is 0; a portfolio over such an investment has
// none either.
ModelReturns model_portfolio(const PlanState& plan, const WorkingState& ws);

}  // namespace qv::optimiser
