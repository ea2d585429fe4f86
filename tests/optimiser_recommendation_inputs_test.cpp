// What the recommendation takes from the client's settings: the limits, the
// target, the holdings and the prices, each the exact figure typed, and
// prices binary does not hold exactly carried to whole units and cents.
#include <gtest/gtest.h>

#include "optimiser/plan_amounts.h"
#include "optimiser/plan_frontier.h"
#include "optimiser/recommendation_inputs.h"
#include "support/client_settings.h"

namespace qv::optimiser {
namespace {

SettingsEntries two(const char* price, const char* held = "") {
  SettingsEntries entries;
  entries.investments = {{"A", "0.29", "", held, price}, {"B", "", "33.33", "", ""}};
  return entries;
}

TEST(RecommendationInputs, LimitsAndTargetsAreTheFiguresTyped) {
  SettingsEntries entries = two("");
  entries.target_risk = "10.13";
  const ClientSettings settings = testing::settings_of(entries);
  const WeightLimits limits = weight_limits(settings, 2);
  EXPECT_EQ(limits.lower[1], 29 / 10000.0);
  EXPECT_EQ(limits.upper[1], 1.0);
  EXPECT_EQ(limits.upper[2], 3333 / 10000.0);
  const ClientTarget target = client_target(settings);
  EXPECT_EQ(target.kind, TargetKind::risk);
  EXPECT_EQ(target.percent, 10.13) << "the double nearest 10.13, as file 5 keeps it";
  entries.target_risk = "";
  entries.target_return = "0.29";
  EXPECT_EQ(client_target(testing::settings_of(entries)).percent, 0.29);
}

// Half of 200.00 into A at its price: the whole units nearest the target
// that the money market's 100.00 can pay, and the trade those units cost,
// rounded to the cent.
TEST(RecommendationInputs, PricesBinaryDoesNotHoldTradeExactly) {
  struct Case {
    const char* price;
    PriceTicks ticks;
    std::int64_t units;
    Cents trade;
  };
  const Case cases[] = {
      {"1.1001", 11001, 91, 10011},      // 91 x 1.1001 = 100.1091
      {"0.0003", 3, 333333, 10000},      // 333333 x 0.0003 = 99.9999
      {"0.29", 2900, 345, 10005},        // 345 x 0.29 = 100.05
      {"33.3333", 333333, 3, 10000},     // 3 x 33.3333 = 99.9999
      {"1,000.0001", 10000001, 0, 0},    // a unit costs more than the target and the room
  };
  RecommendedPortfolio recommendation;
  recommendation.w[1] = 0.5;
  recommendation.money_market = 0.5;
  for (const Case& c : cases) {
    SettingsEntries entries = two(c.price);
    entries.new_money = "200";
    const HoldingsRequest request = holdings_request(testing::settings_of(entries), 2, recommendation);
    EXPECT_EQ(request.price[1], c.ticks) << c.price;
    EXPECT_EQ(request.new_money, 20000);
    const PlanAmounts amounts = plan_amounts(request);
    EXPECT_EQ(amounts.units[1], c.units) << c.price;
    EXPECT_EQ(amounts.trade[1], c.trade) << c.price;
    EXPECT_EQ(amounts.money_market_trade, 20000 - c.trade) << c.price;
  }
}

TEST(RecommendationInputs, HoldingsAreTheCentsTyped) {
  SettingsEntries entries = two("", "1.01");
  entries.mm_held = "1,000.29";
  entries.new_money = "-0.29";
  const HoldingsRequest request = holdings_request(testing::settings_of(entries), 2, RecommendedPortfolio{});
  EXPECT_EQ(request.held[1], 101);
  EXPECT_EQ(request.held[2], 0);
  EXPECT_EQ(request.price[1], 0) << "blank: traded in money";
  EXPECT_EQ(request.money_market_held, 100029);
  EXPECT_EQ(request.new_money, -29);
}

}  // namespace
}  // namespace qv::optimiser
