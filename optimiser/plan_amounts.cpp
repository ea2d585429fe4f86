#include "optimiser/plan_amounts.h"

#include <algorithm>
#include <cmath>

#include "optimiser/amount_split.h"
#include "optimiser/whole_units.h"

namespace qv::optimiser {

namespace {

// A limit as a fraction in hundredths of a percent: the limits are made from
// hundredths, so the rounding only undoes the division.
std::int64_t hundredths(double fraction) { return std::llround(std::clamp(fraction, 0.0, 1.0) * 10000.0); }

}  // namespace

PlanAmounts plan_amounts(const HoldingsRequest& request, const WeightLimits& limits) {
  PlanAmounts out;
  const int n = std::clamp(request.n, 0, kMaxFrontierAssets);
  out.held_total = request.money_market_held;
  for (int i = 1; i <= n; ++i) out.held_total += request.held[i];
  out.total = out.held_total + request.new_money;
  out.invested = out.total > 0;
  if (!out.invested) return out;

  // Rows 0..n-1 the investments, row n the money market, last.
  std::array<double, kMaxSplitRows> weight{};
  for (int i = 1; i <= n; ++i) weight[i - 1] = request.w[i];
  weight[n] = request.money_market;
  const AmountSplit split = split_by_weight(weight, n + 1, out.total);
  for (int i = 1; i <= n; ++i) out.target[i] = split.amount[i - 1];
  out.money_market_target = split.amount[n];

  // The priced rows' trades in whole units, within what keeps the money
  // market's final amount not negative.
  std::array<PricedTrade, kMaxPricedRows> priced{};
  std::array<int, kMaxPricedRows> row_of{};
  int rows = 0;
  Cents budget = out.money_market_target;
  for (int i = 1; i <= n; ++i) {
    out.trade[i] = out.target[i] - request.held[i];
    if (!out.priced(request, i)) continue;
    priced[rows] = {out.trade[i], request.price[i], request.held[i], hundredths(limits.lower[i]),
                    hundredths(limits.upper[i])};
    row_of[rows++] = i;
    budget += out.trade[i];
  }
  const WholeUnitTrades units = choose_whole_units(priced, rows, budget, out.total);
  for (int k = 0; k < rows; ++k) {
    out.units[row_of[k]] = units.units[k];
    out.sells_all[row_of[k]] = units.sells_all[k];
    out.trade[row_of[k]] = units.trade[k];
  }

  Cents elsewhere = 0;  // every investment's amount after its trade
  for (int i = 1; i <= n; ++i) {
    out.amount[i] = request.held[i] + out.trade[i];
    elsewhere += out.amount[i];
  }
  out.money_market_amount = out.total - elsewhere;
  out.money_market_trade = out.money_market_amount - request.money_market_held;
  out.trade_total = out.money_market_trade;
  for (int i = 1; i <= n; ++i) out.trade_total += out.trade[i];
  return out;
}

PlanAmounts plan_amounts(const HoldingsRequest& request) {
  WeightLimits none;
  none.upper.fill(1.0);
  return plan_amounts(request, none);
}

}  // namespace qv::optimiser
