// The recommended portfolio's rules, on the three-investment plan's
// long-only frontier: the tangency portfolio, a share of it beside the money
// market, a frontier portfolio of the target's risk or return, set 10 beyond
// the frontier, and all money market; and the note each rule shows.
#include <gtest/gtest.h>

#include <cmath>

#include "optimiser/critical_line.h"
#include "optimiser/efficient_sets.h"
#include "optimiser/frontier_sets.h"
#include "optimiser/plan_sets.h"
#include "optimiser/portfolio_risk.h"
#include "optimiser/recommended_portfolio.h"
#include "optimiser/tangency_portfolio.h"
#include "optimiser_plan_fixture.h"
#include "plantext/recommendation_notes.h"

namespace qv::optimiser {
namespace {

// Percent figures agree to this: the plan's single-precision risk sums
// against the frontier's double-precision segments.
constexpr double kPercentTolerance = 1e-5;

// Forms the plan's long-only sets once and keeps the frontier they came from. Set 10's risk and
// return, in percent, mark the upper end that the target tests measure against.
struct Rig {
  PlanState plan = testing::three_investment_plan();
  Frontier frontier;
  double set10_risk = 0, set10_return = 0;

  Rig() {
    SetsRequest long_only;
    long_only.long_only = true;
    // EXPECT is used because a fatal ASSERT returns from its function, which Google Test does not
    // allow in a constructor.
    EXPECT_TRUE(plan_sets(plan, ReturnsRank::full, long_only).formed);
    // The frontier is there to copy only once plan_sets has formed the sets, so this must follow
    // that call.
    frontier = *plan.solution.sets_frontier;
    EXPECT_TRUE(frontier.formed());
    // Two scales meet here. The set's return is a fraction, so 0.14 becomes 14. The variance is in
    // plan scale, where a deviation of 25% is 0.0025, so its root is multiplied by 10000.
    set10_return = plan.solution.sets.retrisk[10] * 100.0;
    set10_risk = std::sqrt(static_cast<double>(set_variance(plan, plan.solution.sets.optport, 10))) * 10000.0;
  }
  // The rate and the target are both in percent. With the defaults there is no target, which the
  // tests use to get the tangency portfolio itself.
  RecommendedPortfolio recommend(double rate, TargetKind kind = TargetKind::none, double percent = 0) const {
    return recommend_portfolio(plan, rate, {kind, percent});
  }
};

// Starts from the money market's share, so a complete recommendation adds up to 1 whether or not
// part of it is held there.
double weight_sum(const RecommendedPortfolio& r) {
  double s = r.money_market;
  for (int i = 1; i <= 3; ++i) s += r.w[i];
  return s;
}

TEST(OptimiserRecommendation, TangencyOfTwoUncorrelatedInvestmentsByHand) {
  // V^-1 (mu - r) = (0.08 / 0.04, 0.03 / 0.01) = (2, 3): w = (0.4, 0.6),
  // return 0.07, variance 0.16 x 0.04 + 0.36 x 0.01 = 0.01, ratio 0.05 / 0.1.
  AssetMatrix cov{};
  // The braces zero every element, so the covariance between the two stays 0 and the unused index
  // 0 adds nothing.
  AssetVector mean{};
  mean[1] = 0.10, mean[2] = 0.05;
  cov[1][1] = 0.04, cov[2][2] = 0.01;
  // Both weights worked out by hand are positive, so the long-only bounds do not bind and the
  // unconstrained formula gives the frontier's answer too.
  const TangencyPortfolio t = tangency_portfolio(long_only_frontier(2, cov, mean), cov, mean, 0.02);
  ASSERT_TRUE(t.exists);
  EXPECT_NEAR(t.w[1], 0.4, 1e-12);
  EXPECT_NEAR(t.w[2], 0.6, 1e-12);
  EXPECT_NEAR(t.ret, 0.07, 1e-12);
  EXPECT_NEAR(t.ratio, 0.5, 1e-12);
}

TEST(OptimiserRecommendation, NoTangencyWhenTheRateIsAtOrAboveEveryReturn) {
  AssetMatrix cov{};
  AssetVector mean{};
  mean[1] = 0.10, mean[2] = 0.05;
  cov[1][1] = 0.04, cov[2][2] = 0.01;
  const Frontier frontier = long_only_frontier(2, cov, mean);
  // The highest return on this frontier is 0.10, all in the first investment. A rate equal to it
  // leaves no excess return, so equality counts as no tangency, while 0.0999 still leaves 0.0001.
  EXPECT_FALSE(tangency_portfolio(frontier, cov, mean, 0.10).exists);
  EXPECT_FALSE(tangency_portfolio(frontier, cov, mean, 0.25).exists);
  EXPECT_TRUE(tangency_portfolio(frontier, cov, mean, 0.0999).exists);
}

TEST(OptimiserRecommendation, TheTangencyHasTheBestRatioAlongTheWholeFrontier) {
  const Rig rig;
  const RecommendedPortfolio r = rig.recommend(5.0);
  ASSERT_TRUE(r.has_tangency);
  // Corners run from the highest return at index 0 down to the lowest at corners - 1.
  const double lowest = rig.frontier.corner[rig.frontier.corners - 1].ret;
  const double highest = rig.frontier.corner[0].ret;
  // A fine walk along the frontier by its own interpolation finds nothing better.
  const FrontierInputs in = frontier_inputs(rig.plan);
  // 2001 evenly spaced returns with both ends included, so a best ratio at a corner of the
  // frontier is covered as well.
  for (int k = 0; k <= 2000; ++k) {
    AssetVector w{};
    ASSERT_TRUE(weights_at_return(rig.frontier, lowest + (highest - lowest) * k / 2000.0, w));
    double ret = 0, var = 0;
    for (int i = 1; i <= 3; ++i) {
      ret += in.mean[i] * w[i];
      for (int j = 1; j <= 3; ++j) var += w[i] * in.cov[i][j] * w[j];
    }
    // The frontier works in plan scale, so the 5% rate becomes 0.0005. The ratio has no scale of
    // its own and compares directly with the Sharpe figure taken from percentages.
    EXPECT_LE((ret - 5.0 / 10000.0) / std::sqrt(var), r.tangency.sharpe + 1e-6) << k;
  }
  EXPECT_EQ(r.rule, RecommendationRule::no_target);
  EXPECT_EQ(r.money_market, 0.0);
  // Exact equality: with no target the tangency weights are handed over unchanged, not computed a
  // second time.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.w[i], r.tangency_w[i]);
  EXPECT_NEAR(r.recommended.sharpe, (r.recommended.return_percent - 5.0) / r.recommended.risk_percent, 1e-12);
  EXPECT_FALSE(r.limits_outside_money_market());
}

TEST(OptimiserRecommendation, TargetRiskBelowTheTangencyTakesAShareOfIt) {
  const Rig rig;
  const RecommendedPortfolio t = rig.recommend(5.0);
  // The money market adds no risk, so risk grows in proportion to the share held in T. Six tenths
  // of T's risk means 0.6 in T and 0.4 in the money market.
  const double sigma = t.tangency.risk_percent * 0.6;
  const RecommendedPortfolio r = rig.recommend(5.0, TargetKind::risk, sigma);
  EXPECT_EQ(r.rule, RecommendationRule::target_risk);
  EXPECT_NEAR(r.money_market, 0.4, 1e-12);
  EXPECT_NEAR(weight_sum(r), 1.0, 1e-12);
  EXPECT_NEAR(r.recommended.risk_percent, sigma, kPercentTolerance);
  // Just the excess over the rate is scaled. If T returned 12, the mix would return 5 + 0.6 x 7 =
  // 9.2.
  EXPECT_NEAR(r.recommended.return_percent, 5.0 + 0.6 * (t.tangency.return_percent - 5.0), kPercentTolerance);
  // On the line from the rate through T: the same ratio.
  EXPECT_NEAR(r.recommended.sharpe, t.tangency.sharpe, 1e-6);
  // The weights of the whole are scaled down by the money market's share, so the limits describe
  // the part outside it and the note is due.
  EXPECT_TRUE(r.limits_outside_money_market());
}

TEST(OptimiserRecommendation, TargetRiskOfZeroIsAllMoneyMarket) {
  const Rig rig;
  const RecommendedPortfolio r = rig.recommend(5.0, TargetKind::risk, 0.0);
  EXPECT_EQ(r.rule, RecommendationRule::target_risk);
  EXPECT_EQ(r.money_market, 1.0);
  EXPECT_EQ(r.recommended.return_percent, 5.0);
  // No excess return over no risk is 0 / 0, so the ratio is not a number. Code that shows it has
  // to test for that.
  EXPECT_TRUE(std::isnan(r.recommended.sharpe));
}

TEST(OptimiserRecommendation, TargetRiskAboveTheTangencyMovesAlongTheFrontier) {
  const Rig rig;
  const RecommendedPortfolio t = rig.recommend(5.0);
  // Guards the setup: at least one percentage point must lie between T and set 10, or the midpoint
  // below would not be clearly on the stretch between them.
  ASSERT_LT(t.tangency.risk_percent + 1.0, rig.set10_risk);
  const double sigma = (t.tangency.risk_percent + rig.set10_risk) / 2;
  const RecommendedPortfolio r = rig.recommend(5.0, TargetKind::risk, sigma);
  EXPECT_EQ(r.rule, RecommendationRule::target_risk);
  // Beyond T more risk is reached by moving up the frontier, never by borrowing, so the money
  // market's share stays at 0.
  EXPECT_EQ(r.money_market, 0.0);
  EXPECT_NEAR(weight_sum(r), 1.0, 1e-12);
  EXPECT_NEAR(r.recommended.risk_percent, sigma, kPercentTolerance);
  EXPECT_GT(r.recommended.return_percent, t.tangency.return_percent);
  // The frontier's own portfolio at that return.
  AssetVector w{};
  // Percent divided by 10000 is the plan scale the frontier expects: 12 becomes 0.0012.
  ASSERT_TRUE(weights_at_return(rig.frontier, r.recommended.return_percent / 10000.0, w));
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r.w[i], w[i], 1e-9) << i;
  EXPECT_FALSE(r.limits_outside_money_market());
}

TEST(OptimiserRecommendation, TargetRiskAtSetTenIsSetTenAndAboveItSaysSo) {
  const Rig rig;
  const RecommendedPortfolio at = rig.recommend(5.0, TargetKind::risk, rig.set10_risk);
  EXPECT_EQ(at.rule, RecommendationRule::target_risk);
  EXPECT_NEAR(at.recommended.risk_percent, rig.set10_risk, kPercentTolerance);

  // The largest deviation among the three investments is 25%, so no long-only mix of them can
  // reach 40%.
  const RecommendedPortfolio above = rig.recommend(5.0, TargetKind::risk, 40.0);
  EXPECT_EQ(above.rule, RecommendationRule::risk_above_frontier);
  EXPECT_EQ(above.money_market, 0.0);
  // Past the end the weights are set 10's own, copied exactly, and the figure reported as the
  // highest is that set's risk. The target at set 10 above is held to a tolerance instead.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(above.w[i], rig.plan.solution.sets.optport[i][10]);
  EXPECT_EQ(above.frontier_highest_percent, rig.set10_risk);
  EXPECT_NEAR(above.recommended.risk_percent, rig.set10_risk, 1e-12);
}

TEST(OptimiserRecommendation, TargetReturnEachSide) {
  const Rig rig;
  const RecommendedPortfolio t = rig.recommend(5.0);
  // At or below the rate: all money market.
  for (double rho : {0.0, 3.0, 5.0}) {
    // The last value equals the rate. It still gives all money market, and the return is the rate
    // itself even when less was asked for.
    const RecommendedPortfolio r = rig.recommend(5.0, TargetKind::ret, rho);
    EXPECT_EQ(r.rule, RecommendationRule::target_return) << rho;
    EXPECT_EQ(r.money_market, 1.0) << rho;
    EXPECT_EQ(r.recommended.return_percent, 5.0) << rho;
    EXPECT_TRUE(r.limits_outside_money_market());
  }
  // Between the rate and T: the share (rho - r) / (mu_T - r) in T.
  const double below_t = (5.0 + t.tangency.return_percent) / 2;
  const RecommendedPortfolio share = rig.recommend(5.0, TargetKind::ret, below_t);
  EXPECT_NEAR(share.money_market, 0.5, 1e-12);
  EXPECT_NEAR(share.recommended.return_percent, below_t, kPercentTolerance);
  EXPECT_NEAR(share.w[2], t.tangency_w[2] / 2, 1e-12);
  // Between T and set 10: the frontier portfolio of that return.
  const double above_t = (t.tangency.return_percent + rig.set10_return) / 2;
  const RecommendedPortfolio along = rig.recommend(5.0, TargetKind::ret, above_t);
  EXPECT_EQ(along.money_market, 0.0);
  EXPECT_NEAR(along.recommended.return_percent, above_t, kPercentTolerance);
  EXPECT_GT(along.recommended.risk_percent, t.tangency.risk_percent);
  // Set 10's own return, and beyond it.
  const RecommendedPortfolio top = rig.recommend(5.0, TargetKind::ret, rig.set10_return);
  EXPECT_EQ(top.rule, RecommendationRule::target_return);
  EXPECT_NEAR(top.recommended.return_percent, rig.set10_return, kPercentTolerance);
  // The best single investment returns 14%, so 20% lies beyond the frontier whatever the weights.
  const RecommendedPortfolio beyond = rig.recommend(5.0, TargetKind::ret, 20.0);
  EXPECT_EQ(beyond.rule, RecommendationRule::return_above_frontier);
  EXPECT_EQ(beyond.frontier_highest_percent, rig.set10_return);
}

// A figure as the screens show it, at two decimals, and as an adviser types
// it back: the double nearest its hundredths.
double as_typed(double percent) { return std::round(percent * 100.0) / 100.0; }

// T and set 10 are shown at two decimals, and a target is held to them at
// that precision: a target a hair either side of T's figure is T itself
// (no money market, no line 8), one a hair above set 10's is within the
// frontier, and one a hundredth above set 10's is beyond it.
TEST(OptimiserRecommendation, BoundariesAreDecidedAtTheTwoDecimalsShown) {
  const Rig rig;
  const RecommendedPortfolio t = rig.recommend(5.0);
  ASSERT_TRUE(t.has_tangency);
  // Names the weights expected in a case: T's exactly, those of the frontier's highest-return
  // portfolio within a tolerance, or set 10's exactly as the plan holds them.
  enum class Is { tangency, within, beyond };
  struct Case {
    const char* label;
    TargetKind kind;
    double percent;
    RecommendationRule rule;
    Is is;
  };
  // The cases are built from the computed figures, not from literals, so they stay at the
  // boundaries if the fixture's numbers change.
  const double t_risk = t.tangency.risk_percent, t_return = t.tangency.return_percent;
  const Case cases[] = {
      {"a hair below T's risk", TargetKind::risk, t_risk - 1e-7, RecommendationRule::target_risk, Is::tangency},
      {"a hair above T's risk", TargetKind::risk, t_risk + 1e-7, RecommendationRule::target_risk, Is::tangency},
      {"a hair below T's return", TargetKind::ret, t_return - 1e-7, RecommendationRule::target_return, Is::tangency},
      {"a hair above T's return", TargetKind::ret, t_return + 1e-7, RecommendationRule::target_return, Is::tangency},
      {"set 10's risk as typed", TargetKind::risk, as_typed(rig.set10_risk), RecommendationRule::target_risk, Is::within},
      {"a hair above set 10's risk", TargetKind::risk, rig.set10_risk + 1e-7, RecommendationRule::target_risk,
       Is::within},
      {"set 10's return as typed", TargetKind::ret, as_typed(rig.set10_return), RecommendationRule::target_return,
       Is::within},
      {"a hair above set 10's return", TargetKind::ret, rig.set10_return + 1e-7, RecommendationRule::target_return,
       Is::within},
      {"a hundredth above set 10's risk", TargetKind::risk, as_typed(rig.set10_risk) + 0.01,
       RecommendationRule::risk_above_frontier, Is::beyond},
      {"a hundredth above set 10's return", TargetKind::ret, as_typed(rig.set10_return) + 0.01,
       RecommendationRule::return_above_frontier, Is::beyond},
  };
  for (const Case& c : cases) {
    const RecommendedPortfolio r = rig.recommend(5.0, c.kind, c.percent);
    EXPECT_EQ(r.rule, c.rule) << c.label;
    // None of these targets may bring in the money market, not even those a hair below T, which an
    // exact comparison would turn into a tiny share of it.
    EXPECT_EQ(r.money_market, 0.0) << c.label;
    EXPECT_FALSE(r.limits_outside_money_market()) << c.label;
    for (int i = 1; i <= 3; ++i) {
      if (c.is == Is::tangency) {
        EXPECT_EQ(r.w[i], t.tangency_w[i]) << c.label << " " << i;
      } else if (c.is == Is::within) {
        // Compared with the frontier's own top portfolio, while the branch for targets beyond it
        // compares with the plan's set 10.
        EXPECT_NEAR(r.w[i], rig.frontier.highest_return().w[i], 1e-4) << c.label << " " << i;
      } else {
        EXPECT_EQ(r.w[i], rig.plan.solution.sets.optport[i][10]) << c.label << " " << i;
      }
    }
  }
  // A hundredth below T's risk is a share of T beside the money market.
  const RecommendedPortfolio share = rig.recommend(5.0, TargetKind::risk, as_typed(t_risk) - 0.01);
  EXPECT_GT(share.money_market, 0.0);
  EXPECT_TRUE(share.limits_outside_money_market());
}

TEST(OptimiserRecommendation, NoTangencyIsAllMoneyMarketWhateverTheTarget) {
  const Rig rig;  // means 10 %, 12 %, 14 %
  // One target of each kind, including none. With a rate above every mean the outcome is the same
  // for all three, and neither a risk of 10 nor a return of 20 is reported as beyond the frontier.
  for (const ClientTarget target : {ClientTarget{}, ClientTarget{TargetKind::risk, 10.0},
                                    ClientTarget{TargetKind::ret, 20.0}}) {
    const RecommendedPortfolio r = recommend_portfolio(rig.plan, 14.5, target);
    EXPECT_FALSE(r.has_tangency);
    EXPECT_EQ(r.rule, RecommendationRule::no_tangency);
    EXPECT_EQ(r.money_market, 1.0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.w[i], 0.0);
    // The whole plan earns the rate at no risk, so both figures are exact.
    EXPECT_EQ(r.recommended.return_percent, 14.5);
    EXPECT_EQ(r.recommended.risk_percent, 0.0);
  }
}

TEST(OptimiserRecommendation, EveryNote) {
  RecommendedPortfolio r;
  struct Case {
    RecommendationRule rule;
    ClientTarget target;
    double highest;
    const char* note;
  };
  // Notes round to two decimals: 23.456 gives 23.46 and 13.999 gives 14.00. Binary holds 7.125
  // exactly, so it is a true tie and goes to the even digit, 7.12.
  const Case cases[] = {
      {RecommendationRule::no_tangency, {}, 0, "NO PORTFOLIO RETURNS MORE THAN THE RATE - ALL IN THE MONEY MARKET"},
      {RecommendationRule::no_target, {}, 0, "NO TARGET - THE TANGENCY PORTFOLIO"},
      {RecommendationRule::target_risk, {TargetKind::risk, 10.0}, 0, "TARGET RISK 10.00%"},
      {RecommendationRule::target_return, {TargetKind::ret, 8.0}, 0, "TARGET RETURN 8.00%"},
      {RecommendationRule::target_return, {TargetKind::ret, 7.125}, 0, "TARGET RETURN 7.12%"},
      {RecommendationRule::risk_above_frontier, {TargetKind::risk, 40.0}, 23.456,
       "THE TARGET RISK IS ABOVE THE FRONTIER'S HIGHEST, 23.46%"},
      {RecommendationRule::return_above_frontier, {TargetKind::ret, 20.0}, 13.999,
       "THE TARGET RETURN IS ABOVE THE FRONTIER'S HIGHEST, 14.00%"},
  };
  for (const Case& c : cases) {
    // One object serves all the cases, so the rule, the target and the highest figure are all set
    // on each pass and nothing carries over from the case before.
    r.rule = c.rule;
    r.target = c.target;
    r.frontier_highest_percent = c.highest;
    EXPECT_EQ(plantext::recommendation_note(r), c.note);
  }
  // These two are C strings, so STREQ compares their characters; EXPECT_EQ would compare the
  // pointers.
  EXPECT_STREQ(plantext::kLimitsOutsideMoneyMarket, "LIMITS APPLY TO THE PART OUTSIDE THE MONEY MARKET");
  EXPECT_STREQ(plantext::kNothingToInvest, "NOTHING TO INVEST");
}

}  // namespace
}  // namespace qv::optimiser
