// The money-market entries after the optimum portfolios, and the ten
// portfolios mixed with that money-market position.
#pragma once

#include "model/plan_state.h"

namespace qv::optimiser {

struct MoneyMarketMix {
  double shown_return[11] = {};    // percent
  double shown_rr[11] = {};        // risk of the mix over the unmixed return, percent; NaN for a zero return
  double shown_beta[11] = {};
  double shown_weight[11][11] = {};  // [investment][portfolio], percent
};

// The share as entered (atof of mmport, percent).
double money_market_share(const PlanState& plan);

// The mix for the share in mmport and the return in mmpcnt, from retrisk,
// devport, porbeta and optport.
MoneyMarketMix compute_money_market_mix(const PlanState& plan);

}  // namespace qv::optimiser
