// What the screens leave for the client report page: each screen adds the
// figures it shows, as it shows them, so a run that ends part way leaves
// what it got to.
#pragma once

#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/optimum_portfolios.h"
#include "report/run_report.h"

namespace qv::screens {

// The statistics table and the two matrices.
report::Statistics statistics_record(const WorkingState& ws);
// The ten optimum portfolios as their screen shows them.
report::Plan plan_record(const PlanState& plan, const optimiser::OptimumPortfolios& figures);
// The money-market entries and, for a positive share, the mix.
report::MoneyMarket money_market_record(const PlanState& plan, const optimiser::MoneyMarketMix* mix);
// One model portfolio, after its returns are formed.
report::ModelPortfolio model_record(const PlanState& plan);

}  // namespace qv::screens
