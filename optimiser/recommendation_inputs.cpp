/*
 * Gathers what the recommendation needs from the plan, the working state and the client's
 * settings: a rate in percent, at most one target, and the money to set against the recommended
 * weights.
 */
#include "optimiser/recommendation_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/decimal_reading.h"
#include "model/figure_scales.h"
#include "model/plain_number.h"

namespace qv::optimiser {

RecommendationRate recommendation_rate(const PlanState& plan, const WorkingState& ws) {
  // The length is bounded by the array, so a field filled to its last character needs no
  // terminator.
  const std::string_view typed(plan.mmpcnt, strnlen(plan.mmpcnt, sizeof plan.mmpcnt));
  if (!blank_text(typed) && plain_number_text(typed)) return {plain_decimal_value(typed), true};
  return {percent_from_fraction(ws.tblavg), false};
}

ClientTarget client_target(const ClientSettings& settings) {
  // Hundredths of a percent in percent: the double nearest the figure kept.
  if (settings.target_risk) return {TargetKind::risk, percent_from_hundredths(*settings.target_risk)};
  if (settings.target_return) return {TargetKind::ret, percent_from_hundredths(*settings.target_return)};
  return {};
}

HoldingsRequest holdings_request(const ClientSettings& settings, int n, const RecommendedPortfolio& recommendation) {
  HoldingsRequest request;
  request.n = std::clamp(n, 0, kMaxFrontierAssets);
  request.w = recommendation.w;
  request.money_market = recommendation.money_market;
  const int stored = static_cast<int>(settings.investments.size());
  for (int i = 1; i <= request.n && i <= stored; ++i) {
    // Settings count from 0 and the request from 1: investment 1 is investments[0].
    const InvestmentSettings& investment = settings.investments[static_cast<std::size_t>(i - 1)];
    request.held[i] = investment.held_cents();
    request.price[i] = investment.price.value_or(0);
  }
  request.money_market_held = settings.mm_held_cents();
  request.new_money = settings.new_money_cents();
  return request;
}

}  // namespace qv::optimiser
