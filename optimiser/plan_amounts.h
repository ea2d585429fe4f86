// The client's money put into the recommended portfolio: the whole W (what
// is held, in the investments and the money market, and the new money), each
// row's target amount, and the trades from what is held, in whole units where
// an investment has a price. The money market takes what is left.
#pragma once

#include <array>
#include <cstdint>

#include "model/asset_vectors.h"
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
  // Investments 1..n: the target amount, the trade, and for a priced one the
  // units bought (negative: sold).
  std::array<Cents, kMaxFrontierAssets + 1> amount{};
  std::array<Cents, kMaxFrontierAssets + 1> trade{};
  std::array<std::int64_t, kMaxFrontierAssets + 1> units{};
  Cents money_market_amount = 0;
  Cents money_market_trade = 0;  // its final amount less what it held
  Cents held_total = 0;
  Cents trade_total = 0;

  bool priced(const HoldingsRequest& request, int i) const { return request.price[i] > 0; }
};

PlanAmounts plan_amounts(const HoldingsRequest& request);

}  // namespace qv::optimiser
