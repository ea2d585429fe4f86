// The client's money in the recommended portfolio: the split to the cent by
// the largest remainder, the trades from what is held, and the whole-unit
// choice against a brute force that ranks every allowed combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "optimiser/amount_split.h"
#include "optimiser/money_amounts.h"
#include "optimiser/plan_amounts.h"
#include "optimiser/whole_units.h"

namespace qv::optimiser {
namespace {

TEST(OptimiserAmounts, TicksRoundHalfAwayFromZeroToTheCent) {
  const std::pair<std::int64_t, Cents> cases[] = {{0, 0},     {49, 0},   {50, 1},     {149, 1}, {150, 2},
                                                  {-49, 0},   {-50, -1}, {-150, -2},  {5, 0},   {12345678, 123457},
                                                  {-12345649, -123456}};
  for (const auto& [ticks, cents] : cases) EXPECT_EQ(ticks_to_cents(ticks), cents) << ticks;
}

TEST(OptimiserAmounts, SplitGivesTheLeftoverCentsToTheLargestRemaindersEarlierRowFirst) {
  std::array<double, kMaxSplitRows> thirds{1.0 / 3, 1.0 / 3, 1.0 / 3};
  AmountSplit s = split_by_weight(thirds, 3, 100);
  EXPECT_EQ(s.amount[0], 34);
  EXPECT_EQ(s.amount[1], 33);
  EXPECT_EQ(s.amount[2], 33);
  s = split_by_weight(thirds, 3, 200);  // 66.67 each: two cents to the first two
  EXPECT_EQ(s.amount[0], 67);
  EXPECT_EQ(s.amount[1], 67);
  EXPECT_EQ(s.amount[2], 66);
  // 0.25 x 101 = 25.25, 0.75 x 101 = 75.75: the cent goes to the larger remainder.
  std::array<double, kMaxSplitRows> quarter{0.25, 0.75};
  s = split_by_weight(quarter, 2, 101);
  EXPECT_EQ(s.amount[0], 25);
  EXPECT_EQ(s.amount[1], 76);
}

TEST(OptimiserAmounts, SplitAlwaysAddsUpExactly) {
  std::mt19937_64 random(26);
  for (int trial = 0; trial < 2000; ++trial) {
    const int rows = 1 + static_cast<int>(random() % kMaxSplitRows);
    std::array<double, kMaxSplitRows> w{};
    double sum = 0;
    for (int r = 0; r < rows; ++r) sum += w[r] = (random() % 4 == 0) ? 0.0 : std::ldexp(double(random() >> 11), -53);
    if (sum == 0) w[0] = sum = 1;
    for (int r = 0; r < rows; ++r) w[r] /= sum;
    const Cents total = static_cast<Cents>(random() % 999999999999ull) + 1;
    const AmountSplit s = split_by_weight(w, rows, total);
    Cents added = 0;
    for (int r = 0; r < rows; ++r) {
      added += s.amount[r];
      // Each row within a cent of its exact share.
      EXPECT_LE(std::fabs(static_cast<double>(s.amount[r]) - w[r] * static_cast<double>(total)), 1.0 + 1e-3);
      if (w[r] == 0) {
        EXPECT_EQ(s.amount[r], 0);
      }
    }
    ASSERT_EQ(added, total) << trial;
  }
}

// The brute force: every allowed combination of floor and ceil, ranked by
// its gap, its units and then the rows' roundings read as down before up.
WholeUnitTrades ranked_choice(const std::vector<PricedTrade>& trades, Cents budget) {
  using Rank = std::tuple<std::int64_t, std::int64_t, std::vector<int>>;
  std::vector<std::pair<Rank, std::vector<std::int64_t>>> allowed;
  const int rows = static_cast<int>(trades.size());
  for (unsigned mask = 0; mask < (1u << rows); ++mask) {
    std::vector<int> ups;
    std::vector<std::int64_t> q;
    std::int64_t gap = 0, units = 0;
    Cents spent = 0;
    bool repeated = false;
    for (int r = 0; r < rows; ++r) {
      const long double exact = static_cast<long double>(trades[r].target) * 100 / trades[r].price;
      const std::int64_t down = static_cast<std::int64_t>(std::floor(exact));
      const std::int64_t up = static_cast<std::int64_t>(std::ceil(exact));
      const bool take_up = (mask >> r) & 1u;
      if (take_up && up == down) repeated = true;
      q.push_back(take_up ? up : down);
      ups.push_back(take_up);
      const std::int64_t ticks = q.back() * trades[r].price;
      gap += std::llabs(trades[r].target * 100 - ticks);
      units += std::llabs(q.back());
      spent += ticks_to_cents(ticks);
    }
    if (repeated || spent > budget) continue;
    allowed.push_back({{gap, units, ups}, q});
  }
  std::sort(allowed.begin(), allowed.end());
  WholeUnitTrades out;
  for (int r = 0; r < rows; ++r) {
    out.units[r] = allowed.front().second[r];
    out.trade[r] = ticks_to_cents(out.units[r] * trades[r].price);
  }
  return out;
}

WholeUnitTrades chosen(const std::vector<PricedTrade>& trades, Cents budget) {
  std::array<PricedTrade, kMaxPricedRows> rows{};
  std::copy(trades.begin(), trades.end(), rows.begin());
  return choose_whole_units(rows, static_cast<int>(trades.size()), budget);
}

TEST(OptimiserAmounts, WholeUnitTiesByHand) {
  // 50.00 each at 30.00: both up spends 120.00 of 100.00; one up gaps 30.00
  // either way, with 3 units either way: the earlier row rounds down.
  WholeUnitTrades w = chosen({{5000, 300000}, {5000, 300000}}, 10000);
  EXPECT_EQ(w.units[0], 1);
  EXPECT_EQ(w.units[1], 2);
  EXPECT_EQ(w.trade[1], 6000);
  // 100.00 at 40.00: 2 or 3 units, 20.00 short or over: the fewer units.
  w = chosen({{10000, 400000}}, 20000);
  EXPECT_EQ(w.units[0], 2);
  // Selling 100.00 at 40.00: -2 or -3 units, the fewer.
  w = chosen({{-10000, 400000}}, 0);
  EXPECT_EQ(w.units[0], -2);
  EXPECT_EQ(w.trade[0], -8000);
  // Selling 200.00 at 60.00: -3 units (180.00) is nearer than -4 (240.00).
  w = chosen({{-20000, 600000}}, 0);
  EXPECT_EQ(w.units[0], -3);
  // A price of 0.3333 for 1.00: 3 units cost 0.9999, shown as 1.00.
  w = chosen({{100, 3333}}, 100);
  EXPECT_EQ(w.units[0], 3);
  EXPECT_EQ(w.trade[0], 100);
}

TEST(OptimiserAmounts, WholeUnitChoiceAgreesWithRankingEveryCombination) {
  std::mt19937_64 random(2026);
  for (int trial = 0; trial < 3000; ++trial) {
    const int rows = 1 + static_cast<int>(random() % 7);
    std::vector<PricedTrade> trades;
    Cents budget = static_cast<Cents>(random() % 5000);  // the money market's target amount
    for (int r = 0; r < rows; ++r) {
      // Small prices and trades so that ties and a binding budget are common.
      const PriceTicks price = 100 * (1 + static_cast<PriceTicks>(random() % 40)) * (random() % 3 == 0 ? 100 : 1);
      const Cents target = static_cast<Cents>(random() % 20001) - 10000;
      trades.push_back({target, price});
      budget += target;
    }
    const WholeUnitTrades got = chosen(trades, budget);
    const WholeUnitTrades want = ranked_choice(trades, budget);
    for (int r = 0; r < rows; ++r) {
      ASSERT_EQ(got.units[r], want.units[r]) << "trial " << trial << " row " << r;
      ASSERT_EQ(got.trade[r], want.trade[r]) << "trial " << trial << " row " << r;
    }
  }
}

HoldingsRequest two_investments() {
  HoldingsRequest h;
  h.n = 2;
  h.w[1] = 0.5;
  h.w[2] = 0.3;
  h.money_market = 0.2;
  h.held[1] = 100000;  // 1,000.00
  h.held[2] = 0;
  h.money_market_held = 50000;
  h.new_money = 25001;  // W = 1,750.01
  return h;
}

TEST(OptimiserAmounts, AmountsAndTradesInMoney) {
  const HoldingsRequest h = two_investments();
  const PlanAmounts a = plan_amounts(h);
  ASSERT_TRUE(a.invested);
  EXPECT_EQ(a.total, 175001);
  // 875.005, 525.003, 350.002: the one cent left goes to the first row.
  EXPECT_EQ(a.amount[1], 87501);
  EXPECT_EQ(a.amount[2], 52500);
  EXPECT_EQ(a.money_market_amount, 35000);
  EXPECT_EQ(a.trade[1], 87501 - 100000);
  EXPECT_EQ(a.trade[2], 52500);
  EXPECT_EQ(a.money_market_trade, 35000 - 50000);
  EXPECT_EQ(a.held_total, 150000);
  EXPECT_EQ(a.trade_total, h.new_money);
}

TEST(OptimiserAmounts, WholeUnitsLeaveTheRestToTheMoneyMarket) {
  HoldingsRequest h = two_investments();
  h.price[2] = 1234500;  // 123.45 a unit: 525.00 is 4.25 units
  const PlanAmounts a = plan_amounts(h);
  EXPECT_EQ(a.units[2], 4);
  EXPECT_EQ(a.trade[2], 49380);
  EXPECT_EQ(a.units[1], 0);
  // The money market ends at W less the others' final amounts.
  EXPECT_EQ(a.money_market_trade, 175001 - 87501 - 49380 - 50000);
  EXPECT_EQ(a.trade_total, h.new_money);
}

TEST(OptimiserAmounts, WholeUnitsNeverTakeTheMoneyMarketBelowZero) {
  // All in one priced investment: 100.00 at 30.00 rounds to 3 units, never 4.
  HoldingsRequest h;
  h.n = 1;
  h.w[1] = 1.0;
  h.price[1] = 300000;
  h.new_money = 10000;
  PlanAmounts a = plan_amounts(h);
  EXPECT_EQ(a.units[1], 3);
  EXPECT_EQ(a.money_market_trade, 1000);
  // 100.00 at 26.00: 4 units (104.00) would be nearer but overdraw.
  h.price[1] = 260000;
  a = plan_amounts(h);
  EXPECT_EQ(a.units[1], 3);
  EXPECT_EQ(a.money_market_trade, 2200);
}

TEST(OptimiserAmounts, NothingToInvest) {
  HoldingsRequest h = two_investments();
  h.new_money = -150000;  // everything withdrawn
  const PlanAmounts a = plan_amounts(h);
  EXPECT_FALSE(a.invested);
  EXPECT_EQ(a.total, 0);
  EXPECT_EQ(a.held_total, 150000);
  EXPECT_EQ(a.amount[1], 0);
}

}  // namespace
}  // namespace qv::optimiser
