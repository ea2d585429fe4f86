/*
 * Chains the recommendation's steps: the portfolio is chosen first, because its weights decide how
 * plan_amounts splits the client's money. The second overload derives the rate, target, limits and
 * money from a run's data and hands them to the first.
 */
#include "optimiser/plan_recommendation.h"

namespace qv::optimiser {

PlanRecommendation plan_recommendation(const PlanState& plan, const RecommendationRate& rate,
                                       const ClientTarget& target, const WeightLimits& limits, HoldingsRequest money) {
  PlanRecommendation out;
  out.rate = rate;
  out.portfolio = recommend_portfolio(plan, rate.percent, target);
  out.holdings = money;
  // Replaces any weights that came with the money, so the amounts always follow this portfolio.
  out.holdings.w = out.portfolio.w;
  out.holdings.money_market = out.portfolio.money_market;
  out.amounts = plan_amounts(out.holdings, limits);
  return out;
}

PlanRecommendation plan_recommendation(const PlanState& plan, const WorkingState& ws, const ClientSettings& settings) {
  // The money alone: the weights are the recommendation's, set above.
  const int n = plan.data.n;
  const HoldingsRequest money = holdings_request(settings, n, RecommendedPortfolio{});
  return plan_recommendation(plan, recommendation_rate(plan, ws), client_target(settings), weight_limits(settings, n),
                             money);
}

}  // namespace qv::optimiser
