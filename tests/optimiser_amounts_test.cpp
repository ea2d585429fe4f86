// The client's money in the recommended portfolio: the split to the cent by
// the largest remainder, the trades from what is held, and the whole-unit
// choice against a brute force that ranks every allowed combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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

// The brute force, from the rule's own words: each row's allowed trades (the
// floor and the ceiling of t / p units that sell no more than is held, and
// the sale of the whole holding when the target amount is below one unit),
// every combination within the budget, ranked by the limits, the miss, the
// units (a whole sale at its units to six decimals) and then the rows'
// trades read from the first row, smaller first.
struct OracleChoice {
  std::int64_t trade_ticks;
  Cents trade;
  std::int64_t units;  // whole units; 0 for the sale of the whole holding
  bool sells_all;
  std::int64_t micro_units;  // units traded, in millionths
};

std::vector<OracleChoice> oracle_choices(const PricedTrade& row) {
  std::vector<OracleChoice> out;
  const long double exact = static_cast<long double>(row.target) * 100 / row.price;
  for (const long double q : {std::floor(exact), std::ceil(exact)}) {
    const auto units = static_cast<std::int64_t>(q);
    const std::int64_t ticks = units * row.price;
    if (row.held * 100 + ticks < 0) continue;  // sells more than is held
    if (!out.empty() && out.back().trade_ticks == ticks) continue;
    // Cents half away from zero.
    const Cents cents = ticks >= 0 ? (ticks + 50) / 100 : -((-ticks + 50) / 100);
    out.push_back({ticks, cents, units, false, std::llabs(units) * 1000000});
  }
  const bool below_one_unit = (row.held + row.target) * 100 < row.price;
  const bool already = std::any_of(out.begin(), out.end(), [&](const OracleChoice& c) {
    return c.trade_ticks == -row.held * 100;
  });
  if (below_one_unit && row.held > 0 && !already) {
    const long double units = static_cast<long double>(row.held) * 100 / row.price;
    out.push_back({-row.held * 100, -row.held, 0, true, std::llround(units * 1000000)});
  }
  return out;
}

WholeUnitTrades oracle(const std::vector<PricedTrade>& rows, Cents budget, Cents total) {
  using Rank = std::tuple<bool, std::int64_t, std::int64_t, std::vector<std::int64_t>>;
  std::vector<std::vector<OracleChoice>> choices;
  for (const PricedTrade& row : rows) choices.push_back(oracle_choices(row));
  std::optional<std::pair<Rank, std::vector<OracleChoice>>> best;
  std::vector<std::size_t> pick(rows.size(), 0);
  for (;;) {
    std::vector<OracleChoice> combination;
    Cents spent = 0;
    bool outside = false;
    std::int64_t miss = 0, micro = 0;
    std::vector<std::int64_t> trades;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const OracleChoice& c = choices[r][pick[r]];
      combination.push_back(c);
      spent += c.trade;
      // The share after the trade, in hundredths of a percent, in integers.
      const std::int64_t share = (rows[r].held + c.trade) * 10000;
      outside = outside || share < rows[r].least_hundredths * total || share > rows[r].most_hundredths * total;
      miss += std::llabs(rows[r].target * 100 - c.trade_ticks);
      micro += c.micro_units;
      trades.push_back(c.trade_ticks);
    }
    const Rank rank{outside, miss, micro, trades};
    if (spent <= budget && (!best || rank < best->first)) best = {{rank, combination}};
    std::size_t r = rows.size();
    while (r > 0 && ++pick[r - 1] == choices[r - 1].size()) pick[--r] = 0;
    if (r == 0) break;
  }
  WholeUnitTrades out;
  if (!best) return out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out.units[r] = best->second[r].units;
    out.sells_all[r] = best->second[r].sells_all;
    out.trade[r] = best->second[r].trade;
  }
  return out;
}

WholeUnitTrades chosen(const std::vector<PricedTrade>& trades, Cents budget, Cents total = 1000000000) {
  std::array<PricedTrade, kMaxPricedRows> rows{};
  std::copy(trades.begin(), trades.end(), rows.begin());
  return choose_whole_units(rows, static_cast<int>(trades.size()), budget, total);
}

// Priced rows of `held` and `target` trade at `price`, within no limits.
PricedTrade row(Cents target, PriceTicks price, Cents held) { return {target, price, held, 0, 10000}; }

TEST(OptimiserAmounts, WholeUnitTiesByHand) {
  const struct {
    const char* what;
    std::vector<PricedTrade> rows;
    Cents budget;
    std::vector<std::int64_t> units;
    std::vector<Cents> trades;
  } cases[] = {
      // Both up spends 120.00 of 100.00; one up misses by 30.00 either way
      // with 3 units either way: the earlier row rounds down.
      {"earlier row down", {row(5000, 300000, 0), row(5000, 300000, 0)}, 10000, {1, 2}, {3000, 6000}},
      // 100.00 at 40.00: 2 or 3 units, 20.00 short or over: the fewer.
      {"fewer units", {row(10000, 400000, 0)}, 20000, {2}, {8000}},
      // Selling 100.00 of 500.00 held at 40.00: -2 or -3 units, the fewer.
      {"fewer units sold", {row(-10000, 400000, 50000)}, 0, {-2}, {-8000}},
      // Selling 200.00 at 60.00: -3 units (180.00) is nearer than -4 (240.00).
      {"nearer", {row(-20000, 600000, 30000)}, 0, {-3}, {-18000}},
      // 3 units at 0.3333 cost 0.9999, 1.00 to the cent.
      {"ticks to cents", {row(100, 3333, 0)}, 100, {3}, {100}},
      // 1.00 held at 0.30 and none wanted: -3 units leave 0.10, -4 would
      // sell 1.20 of 1.00, so the whole holding goes, 3.333333 units.
      {"a fraction of a unit emptied", {row(-100, 3000, 100)}, 0, {0}, {-100}},
      // Half a unit to buy at 1.00: 0 or 1 unit miss 0.50 alike: the fewer.
      {"half a unit", {row(50, 10000, 50)}, 50, {0}, {0}},
  };
  for (const auto& c : cases) {
    const WholeUnitTrades w = chosen(c.rows, c.budget);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(w.units[r], c.units[r]) << c.what << " row " << r;
      EXPECT_EQ(w.trade[r], c.trades[r]) << c.what << " row " << r;
    }
  }
}

// A sale of the whole holding counts as its units in a tie of the miss:
// 0.50 held at 0.30 and 0.10 wanted. -2 units would sell 0.60; -1 unit
// leaves 0.20 and the whole sale 0, each missing the target by 0.10; the
// sale is 1.666667 units against 1, so -1 unit it is (counted as no units,
// or by the smaller trade, the sale would win).
TEST(OptimiserAmounts, AWholeSaleCountsItsUnitsInATie) {
  const WholeUnitTrades w = chosen({row(-40, 3000, 50)}, 0);
  EXPECT_FALSE(w.sells_all[0]);
  EXPECT_EQ(w.units[0], -1);
  EXPECT_EQ(w.trade[0], -30);
  const struct {
    Cents held;
    PriceTicks price;
    UnitCount units;
  } counts[] = {{50, 3000, {1, 666667}},        {100, 3000, {3, 333333}}, {500000, 36536500, {1, 368495}},
                {1999999, 200000000, {1, 0}},    // 0.9999995: its half up carries
                {1, 200000000, {0, 1}},          // 0.0000005 rounds half up
                {0, 3000, {0, 0}},               {999999999999, 1, {99999999999900, 0}}};
  for (const auto& c : counts) EXPECT_EQ(units_in(c.held, c.price), c.units) << c.held << " at " << c.price;
}

// The money market's room at its edges: 110.00 to buy at 30.00, where 4
// units (120.00) miss by less than 3 (90.00). They are bought when the money
// market's target has the 10.00 to spare to the cent, leaving it at exactly
// 0, and not when one cent is missing.
TEST(OptimiserAmounts, ARowRoundsUpIntoTheMoneyMarketsRoomToTheCent) {
  const struct {
    Cents room;  // the money market's target amount
    std::int64_t units;
    Cents left;  // the money market after the trade
  } cases[] = {{1000, 4, 0}, {999, 3, 2999}, {0, 3, 2000}};
  for (const auto& c : cases) {
    const WholeUnitTrades w = chosen({row(11000, 300000, 0)}, c.room + 11000);
    EXPECT_EQ(w.units[0], c.units) << c.room;
    EXPECT_EQ(c.room + 11000 - w.trade[0], c.left) << c.room;
  }
}

// Limits before the miss, on W = 100.00: 40.40 wanted at 10.00, where 4
// units (40%) miss 0.40 and 5 units (50%) miss 9.60.
TEST(OptimiserAmounts, ChoicesWithinTheLimitsComeFirst) {
  const struct {
    std::int64_t least, most;  // hundredths of a percent
    std::int64_t units;
  } cases[] = {{0, 4000, 4},       // 40% exactly is within
               {4500, 10000, 5},   // only 5 units are within: they miss more
               {4001, 4999, 4}};   // neither is within: the miss decides
  for (const auto& c : cases) {
    const WholeUnitTrades w = chosen({{4040, 100000, 0, c.least, c.most}}, 10000, 10000);
    EXPECT_EQ(w.units[0], c.units) << c.least << ".." << c.most;
  }
  // At most 0%, 0.50 held at 1.00: with a target amount of 0.99 (below one
  // unit) the whole holding may go, and does, missing most; with a target
  // of 1.00, a whole unit, it may not, and 0 and 1 units tie on the miss.
  WholeUnitTrades w = chosen({{49, 10000, 50, 0, 0}}, 100, 10000);
  EXPECT_TRUE(w.sells_all[0]);
  EXPECT_EQ(w.trade[0], -50);
  w = chosen({{50, 10000, 50, 0, 0}}, 100, 10000);
  EXPECT_FALSE(w.sells_all[0]);
  EXPECT_EQ(w.units[0], 0);
}

// Random rows against the brute force, half of them holding whole units,
// half a fraction of one; targets from nothing to several units, so that
// sales of the whole holding, floors selling too much, budgets that bind
// and limits that bind are all common. Every result also keeps each holding
// and the money market at 0 or more.
TEST(OptimiserAmounts, WholeUnitChoiceAgreesWithTheBruteForce) {
  std::mt19937_64 random(2026);
  int whole_sales = 0, limits_decided = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const int rows = 1 + static_cast<int>(random() % 6);
    std::vector<PricedTrade> trades;
    const Cents room = static_cast<Cents>(random() % 3000);  // the money market's target amount
    Cents budget = room, total = room;
    for (int r = 0; r < rows; ++r) {
      // Whole-cent prices (some of them large), or a price to four decimals.
      const PriceTicks price = random() % 4 == 0 ? 1 + static_cast<PriceTicks>(random() % 99999)
                                                 : 100 * (1 + static_cast<PriceTicks>(random() % 40)) *
                                                       (random() % 3 == 0 ? 100 : 1);
      const Cents held = random() % 2 == 0 ? static_cast<Cents>(random() % 6) * price / 100  // about whole units
                                           : static_cast<Cents>(random() % 20000);
      const Cents amount = random() % 3 == 0 ? static_cast<Cents>(random() % (price / 100 + 1))  // below a unit
                                             : static_cast<Cents>(random() % 20000);
      const std::int64_t least = random() % 3 == 0 ? static_cast<std::int64_t>(random() % 3000) : 0;
      const std::int64_t most = random() % 3 == 0 ? least + static_cast<std::int64_t>(random() % 5000) : 10000;
      trades.push_back({amount - held, price, held, least, most});
      budget += amount - held;
      total += amount;
    }
    if (total <= 0) continue;
    const WholeUnitTrades got = chosen(trades, budget, total);
    const WholeUnitTrades want = oracle(trades, budget, total);
    std::vector<PricedTrade> unlimited = trades;
    for (PricedTrade& t : unlimited) t.least_hundredths = 0, t.most_hundredths = 10000;
    const WholeUnitTrades free = oracle(unlimited, budget, total);
    Cents spent = 0;
    bool differs = false;
    for (int r = 0; r < rows; ++r) {
      ASSERT_EQ(got.units[r], want.units[r]) << "trial " << trial << " row " << r;
      ASSERT_EQ(got.sells_all[r], want.sells_all[r]) << "trial " << trial << " row " << r;
      ASSERT_EQ(got.trade[r], want.trade[r]) << "trial " << trial << " row " << r;
      ASSERT_GE(trades[r].held + got.trade[r], 0) << "sold beyond the holding, trial " << trial << " row " << r;
      spent += got.trade[r];
      whole_sales += got.sells_all[r];
      differs = differs || free.trade[r] != want.trade[r];
    }
    ASSERT_GE(budget - spent, 0) << "the money market below zero, trial " << trial;
    limits_decided += differs;
  }
  EXPECT_GT(whole_sales, 300) << "the cases must sell holdings of a fraction of a unit whole";
  EXPECT_GT(limits_decided, 50) << "the cases must have limits that change the choice";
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
  EXPECT_EQ(a.target[1], 87501);
  EXPECT_EQ(a.target[2], 52500);
  EXPECT_EQ(a.money_market_target, 35000);
  EXPECT_EQ(a.trade[1], 87501 - 100000);
  EXPECT_EQ(a.trade[2], 52500);
  // Traded in money, each row ends at its target.
  EXPECT_EQ(a.amount[1], 87501);
  EXPECT_EQ(a.amount[2], 52500);
  EXPECT_EQ(a.money_market_amount, 35000);
  EXPECT_EQ(a.money_market_trade, 35000 - 50000);
  EXPECT_EQ(a.held_total, 150000);
  EXPECT_EQ(a.trade_total, h.new_money);
}

// Each row reads HELD + TRADE = AMOUNT, the amounts add up to W, and the
// money market holds what the investments leave.
TEST(OptimiserAmounts, WholeUnitsLeaveTheRestToTheMoneyMarket) {
  HoldingsRequest h = two_investments();
  h.price[2] = 1234500;  // 123.45 a unit: 525.00 is 4.25 units
  const PlanAmounts a = plan_amounts(h);
  EXPECT_EQ(a.units[2], 4);
  EXPECT_EQ(a.trade[2], 49380);
  EXPECT_EQ(a.amount[2], 49380);
  EXPECT_EQ(a.target[2], 52500);
  EXPECT_EQ(a.units[1], 0);
  EXPECT_EQ(a.money_market_target, 35000);
  EXPECT_EQ(a.money_market_amount, 175001 - 87501 - 49380);
  EXPECT_EQ(a.money_market_trade, a.money_market_amount - 50000);
  EXPECT_EQ(a.amount[1] + a.amount[2] + a.money_market_amount, a.total);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(h.held[i] + a.trade[i], a.amount[i]);
  EXPECT_EQ(a.trade_total, h.new_money);
}

// The two holdings no trade in whole units could empty. First, the sample
// data's: GOVT fixed at 100%, SMALL 1.00 held at 100.00 a unit, 1,000.00
// new money (W = 1,001.00). SMALL's target is 0: -1 unit would sell 100.00 of
// 1.00 held, 0 units would leave the money market at -1.00 (GOVT takes all
// of W), so SMALL's whole 1.00 is sold and the money market ends at 0.
// Second, 5,000.00 held at 3,653.65 with a most of 0%: -2 units would sell
// 7,307.30, -1 unit would keep 1,346.35, above the most (and more than the
// money market could pay for); the whole holding is sold, 1.368495 units.
TEST(OptimiserAmounts, AHoldingOfAFractionOfAUnitIsSoldWhole) {
  HoldingsRequest sample;
  sample.n = 2;
  sample.w[1] = 1.0;         // GOVT
  sample.held[2] = 100;      // SMALL
  sample.price[2] = 1000000;
  sample.new_money = 100000;
  WeightLimits govt_fixed;
  govt_fixed.lower[1] = govt_fixed.upper[1] = 1.0;
  govt_fixed.upper[2] = 1.0;
  PlanAmounts a = plan_amounts(sample, govt_fixed);
  EXPECT_EQ(a.total, 100100);
  EXPECT_TRUE(a.sells_all[2]);
  EXPECT_EQ(a.trade[2], -100);
  EXPECT_EQ(a.amount[2], 0) << "nothing below zero";
  EXPECT_EQ(a.amount[1], 100100);
  EXPECT_EQ(a.money_market_amount, 0);
  EXPECT_EQ(a.trade_total, 100000);

  HoldingsRequest none_wanted;
  none_wanted.n = 2;
  none_wanted.w[2] = 1.0;
  none_wanted.held[1] = 500000;
  none_wanted.price[1] = 36536500;
  none_wanted.held[2] = 858500;  // W = 13,585.00
  WeightLimits at_most_none;
  at_most_none.upper[2] = 1.0;
  a = plan_amounts(none_wanted, at_most_none);
  EXPECT_TRUE(a.sells_all[1]);
  EXPECT_EQ(a.trade[1], -500000);
  EXPECT_EQ(a.amount[1], 0);
  EXPECT_EQ(units_in(none_wanted.held[1], none_wanted.price[1]), (UnitCount{1, 368495}));
  EXPECT_EQ(a.money_market_amount, 0);
  EXPECT_EQ(a.amount[2], 1358500);
}

// A negative weight (a solver's rounding below zero) takes no money: the
// split is of the others' weights, relative to their sum. 0.6 and 0.5 of
// 10.00 over 1.1: 5.454545 and 4.545454; the cent left goes to the second,
// the larger remainder.
TEST(OptimiserAmounts, ANegativeWeightTakesNoMoneyInTheSplit) {
  const std::array<double, kMaxSplitRows> weights{-0.1, 0.6, 0.5};
  const AmountSplit s = split_by_weight(weights, 3, 1000);
  EXPECT_EQ(s.amount[0], 0);
  EXPECT_EQ(s.amount[1], 545);
  EXPECT_EQ(s.amount[2], 455);
  const std::array<double, kMaxSplitRows> only_negative{-0.5, -0.5};
  const AmountSplit none = split_by_weight(only_negative, 2, 1000);
  EXPECT_EQ(none.amount[0] + none.amount[1], 0) << "no weight to split by";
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
  EXPECT_EQ(a.target[1], 0);
  EXPECT_EQ(a.amount[1], 0);
}

}  // namespace
}  // namespace qv::optimiser
