// The plan's recommendation worked out without a screen, from the run's data
// alone: the rate and its source, the recommendation on the frontier the
// sets came from, and the client's money put into it to the cent.
#include <gtest/gtest.h>

#include <cstdio>

#include "optimiser/plan_recommendation.h"
#include "optimiser/plan_sets.h"
#include "optimiser_plan_fixture.h"

namespace qv::optimiser {
namespace {

ClientSettings client() { return testing::settings_of(testing::recommendation_client()); }

struct Planned {
  PlanState plan = testing::three_investment_plan();
  WorkingState ws;
  explicit Planned(const ClientSettings& settings, const char* mm_return = "") {
    testing::fixture_statistics(ws, testing::three_investments());  // Treasury bills' mean 5%
    std::snprintf(plan.mmpcnt, sizeof plan.mmpcnt, "%s", mm_return);
    SetsRequest request;
    request.limits = weight_limits(settings, 3);
    EXPECT_TRUE(plan_sets(plan, ReturnsRank::full, request).formed);
  }
};

TEST(PlanRecommendation, FromTheRunsDataAloneTheRateAndItsSource) {
  const struct {
    const char* typed;
    double percent;
    bool from_money_market;
  } cases[] = {{"", static_cast<double>(0.05f) * 100.0, false}, {"   ", static_cast<double>(0.05f) * 100.0, false},
               {"4.5", 4.5, true}};
  for (const auto& c : cases) {
    const Planned p(client(), c.typed);
    const PlanRecommendation r = plan_recommendation(p.plan, p.ws, client());
    EXPECT_DOUBLE_EQ(r.rate.percent, c.percent) << "'" << c.typed << "'";
    EXPECT_EQ(r.rate.from_money_market_return, c.from_money_market) << "'" << c.typed << "'";
    EXPECT_DOUBLE_EQ(r.portfolio.rate_percent, c.percent);
  }
}

// The recommendation is the one recommend_portfolio gives on the plan as
// planned, and the money goes into its weights: what is held and the new
// money make the total, every row ends at what it held and its trade, the
// money market takes the rest, and the trades add up to the new money.
TEST(PlanRecommendation, TheMoneyGoesIntoTheRecommendedWeights) {
  for (const char* target_risk : {"", "5", "15"}) {
    SettingsEntries entries = testing::recommendation_client();
    entries.target_risk = target_risk;
    const ClientSettings settings = testing::settings_of(entries);
    const Planned p(settings);
    const PlanRecommendation r = plan_recommendation(p.plan, p.ws, settings);
    const RecommendedPortfolio want = recommend_portfolio(p.plan, r.rate.percent, client_target(settings));
    EXPECT_EQ(r.portfolio.rule, want.rule) << target_risk;
    EXPECT_EQ(r.portfolio.w, want.w) << target_risk;
    EXPECT_EQ(r.portfolio.money_market, want.money_market) << target_risk;
    EXPECT_EQ(r.holdings.w, want.w);
    EXPECT_EQ(r.holdings.money_market, want.money_market);

    const PlanAmounts& a = r.amounts;
    ASSERT_TRUE(a.invested);
    EXPECT_EQ(a.held_total, 170000);
    EXPECT_EQ(a.total, 200000);
    Cents outside = 0, trades = a.money_market_trade;
    for (int i = 1; i <= 3; ++i) {
      outside += r.holdings.held[i] + a.trade[i];
      trades += a.trade[i];
    }
    EXPECT_EQ(r.holdings.money_market_held + a.money_market_trade, a.total - outside) << target_risk;
    EXPECT_GE(r.holdings.money_market_held + a.money_market_trade, 0) << target_risk;
    EXPECT_EQ(trades, 30000) << target_risk;
    EXPECT_EQ(a.trade[3], a.units[3] * 1000) << "CHASE in whole units of 10.00";
    EXPECT_EQ(a.trade[2], a.units[2] * 2550) << "BRAVO in whole units of 25.50";
  }
}

}  // namespace
}  // namespace qv::optimiser
