// The ten optimum portfolios as CSV (the client's <code>.csv): a column per
// set, a row per figure and per investment's weight, and the money-market
// mix's rows when there is one (a positive money-market share was entered
// and the mix shown); every figure with four decimals, as the screens have
// it before their rounding.
#pragma once

#include <string>

#include "model/plan_state.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/optimum_portfolios.h"

namespace qv::plantext {

std::string optimum_sets_csv(const PlanState& plan, const optimiser::OptimumPortfolios& sets,
                             const optimiser::MoneyMarketMix* mix);

}  // namespace qv::plantext
