// A plan's recommendation for a client with settings, worked out whole from
// values: the money-market rate and where it came from, the tangency
// portfolio T and the recommended mix (recommend_portfolio), and the
// client's money put into that mix (plan_amounts): each row's amount, trade
// and units. The recommended portfolio screen draws it, and the report
// page's record and the recommended CSV read it; a re-plan without a screen
// works it out the same way.
#pragma once

#include "model/client_settings.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/plan_amounts.h"
#include "optimiser/plan_frontier.h"
#include "optimiser/recommendation_inputs.h"
#include "optimiser/recommended_portfolio.h"

namespace qv::optimiser {

struct PlanRecommendation {
  RecommendationRate rate;
  RecommendedPortfolio portfolio;
  // The client's money: what is held in each investment and the money
  // market, the prices and the new money, with the recommended weights.
  HoldingsRequest holdings;
  PlanAmounts amounts;
};

// On the plan's sets and the frontier they came from, as plan_sets left them
// (within `limits`, the client's, which the whole units also keep to where
// they can). `money` is the client's money as holdings_request gives it; its
// weights are set here to the recommendation's.
PlanRecommendation plan_recommendation(const PlanState& plan, const RecommendationRate& rate,
                                       const ClientTarget& target, const WeightLimits& limits, HoldingsRequest money);

// The same from a run's own data: the plan, the statistics (for the Treasury
// bills' mean when no money-market return was typed) and the client's
// settings (the target, the limits and the money).
PlanRecommendation plan_recommendation(const PlanState& plan, const WorkingState& ws, const ClientSettings& settings);

}  // namespace qv::optimiser
