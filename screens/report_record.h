// What the screens leave for the client report page: each screen adds the
// figures it shows, as it shows them, so a run that ends part way leaves
// what it got to.
#pragma once

#include <optional>
#include <vector>

#include "model/client_settings.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_frontier.h"
#include "optimiser/plan_recommendation.h"
#include "report/run_report.h"

namespace qv::screens {

// The statistics table and the two matrices.
report::Statistics statistics_record(const WorkingState& ws);
// The ten optimum portfolios as their screen shows them.
report::Plan plan_record(const PlanState& plan, const optimiser::OptimumPortfolios& figures);
// The money-market entries and, for a positive share, the mix.
report::MoneyMarket money_market_record(const PlanState& plan, const optimiser::MoneyMarketMix* mix);
// The exact frontier lines of the plan's own figures as the plan solved
// them, lowest return first, in percent: the long-only one, and for a client
// with settings the one within the client's limits; and the limits
// themselves, each marked with the sets that hold the weight at it. Empty
// lines where the frontier was not formed.
void frontier_record(const PlanState& plan, const std::optional<ClientSettings>& settings, report::RunReport& record);
// A frontier as points for the page's chart, from its minimum-variance
// corner to its highest return, in percent: `in` holds the figures it was
// made from, in plan scale. Empty when the frontier is not formed.
std::vector<report::FrontierPoint> frontier_line(const Frontier& frontier, const optimiser::FrontierInputs& in);
// The recommended portfolio as its screen shows it: each investment in the
// plan's order, then the money market.
report::Recommendation recommendation_record(const PlanState& plan, const optimiser::PlanRecommendation& r);
// One model portfolio, after its returns are formed.
report::ModelPortfolio model_record(const PlanState& plan);

}  // namespace qv::screens
