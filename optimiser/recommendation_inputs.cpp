#include "optimiser/recommendation_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/decimal_reading.h"
#include "model/plain_number.h"
#include "model/settings_checks.h"

namespace qv::optimiser {

namespace {

constexpr double kTicksPerUnit = 10000.0;

}  // namespace

RecommendationRate recommendation_rate(const PlanState& plan, const WorkingState& ws) {
  const std::string_view typed(plan.mmpcnt, strnlen(plan.mmpcnt, sizeof plan.mmpcnt));
  if (!blank_text(typed) && plain_number_text(typed)) return {plain_decimal_value(typed), true};
  return {static_cast<double>(ws.tblavg) * 100.0, false};
}

ClientTarget client_target(const ClientSettings& settings) {
  if (!blank_text(settings.target_risk)) return {TargetKind::risk, plain_decimal_value(settings.target_risk)};
  if (!blank_text(settings.target_return)) return {TargetKind::ret, plain_decimal_value(settings.target_return)};
  return {};
}

PriceTicks price_ticks(std::string_view text) {
  if (blank_text(text)) return 0;
  const double value = plain_decimal_value(text);
  // The checks refuse a price of 0 or less and one beyond an amount's size;
  // held here so that any text converts.
  if (!(value > 0.0)) return 0;
  return std::llround(std::min(value, 1e12) * kTicksPerUnit);
}

HoldingsRequest holdings_request(const ClientSettings& settings, int n, const RecommendedPortfolio& recommendation) {
  HoldingsRequest request;
  request.n = std::clamp(n, 0, kMaxFrontierAssets);
  request.w = recommendation.w;
  request.money_market = recommendation.money_market;
  const int stored = static_cast<int>(settings.investments.size());
  for (int i = 1; i <= request.n && i <= stored; ++i) {
    const InvestmentSettings& investment = settings.investments[static_cast<std::size_t>(i - 1)];
    request.held[i] = amount_cents(investment.held);
    request.price[i] = price_ticks(investment.price);
  }
  request.money_market_held = amount_cents(settings.mm_held);
  request.new_money = amount_cents(settings.new_money);
  return request;
}

}  // namespace qv::optimiser
