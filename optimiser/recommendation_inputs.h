// What the recommended portfolio is formed from, taken from the run: the
// rate the money market earns, and from the client's settings the target
// and the money (holdings, prices, new money) to put into the portfolio.
#pragma once

#include "model/client_settings.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/plan_amounts.h"
#include "optimiser/recommended_portfolio.h"

namespace qv::optimiser {

struct RecommendationRate {
  double percent = 0;
  // The money-market return typed on the money-market screen; else the
  // Treasury bills' mean over the periods.
  bool from_money_market_return = false;
};

// The money-market return typed after the optimum portfolios when its field
// holds a number, else the Treasury-bill series' mean, in percent.
RecommendationRate recommendation_rate(const PlanState& plan, const WorkingState& ws);

// The client's target risk or return; none when both are blank (the
// settings hold at most one).
ClientTarget client_target(const ClientSettings& settings);

// The money of the settings for investments 1..n, to be put into the
// weights of `recommendation`.
HoldingsRequest holdings_request(const ClientSettings& settings, int n, const RecommendedPortfolio& recommendation);

}  // namespace qv::optimiser
