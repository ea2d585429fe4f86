// The client's money put into the recommended portfolio: the whole W (what
// is held, in the investments and the money market, and the new money), each
// row's target amount (its weight's share of W), the trades from what is
// held, in whole units where an investment has a price (whole_units.h), and
// what each row holds after them. The money market takes what is left.
#pragma once

#include <array>
#include <cstdint>

#include "model/asset_vectors.h"
#include "optimiser/critical_line.h"
#include "optimiser/money_amounts.h"

namespace qv::optimiser {

struct HoldingsRequest {
  int n = 0;
  AssetVector w{};          // the recommendation's weights of investments 1..n
  double money_market = 0;  // and the money market's share
  std::array<Cents, kMaxFrontierAssets + 1> held{};         // 1..n
  std::array<PriceTicks, kMaxFrontierAssets + 1> price{};  // 1..n; 0: traded in money
  Cents money_market_held = 0;
  Cents new_money = 0;  // negative to withdraw
};

struct PlanAmounts {
  Cents total = 0;        // W
  bool invested = false;  // W > 0: otherwise there are no amounts
  // Investments 1..n: the target amount (the weight's share of W, to the
  // cent), the trade, and for a priced one the units bought (negative:
  // sold), or the sale of a whole holding that is not a whole number of
  // units (sells_all, units 0); then the amount held after the trade.
  std::array<Cents, kMaxFrontierAssets + 1> target{};
  std::array<Cents, kMaxFrontierAssets + 1> trade{};
  std::array<std::int64_t, kMaxFrontierAssets + 1> units{};
  std::array<bool, kMaxFrontierAssets + 1> sells_all{};
  std::array<Cents, kMaxFrontierAssets + 1> amount{};  // held + trade
  Cents money_market_target = 0;
  Cents money_market_amount = 0;  // what is left of W after the investments' amounts
  Cents money_market_trade = 0;   // its amount less what it held
  Cents held_total = 0;
  Cents trade_total = 0;

  bool priced(const HoldingsRequest& request, int i) const { return request.price[i] > 0; }
};

// The priced investments' choice of units puts every amount after the trades
// within `limits` where it can (as shares of W).
PlanAmounts plan_amounts(const HoldingsRequest& request, const WeightLimits& limits);
// The same without limits: each weight between 0 and 1.
PlanAmounts plan_amounts(const HoldingsRequest& request);

}  // namespace qv::optimiser
