#include "optimiser/recommended_portfolio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/exact_decimal.h"
#include "model/exact_units.h"
#include "model/figure_scales.h"
#include "model/fixed_text.h"
#include "optimiser/frontier_at_risk.h"
#include "optimiser/frontier_sets.h"
#include "optimiser/portfolio_risk.h"
#include "optimiser/tangency_portfolio.h"

namespace qv::optimiser {

namespace {

double plan_return(const PlanState& plan, const AssetVector& w) {
  double s = 0;
  for (int i = 1; i <= plan.data.n; ++i) s += static_cast<double>(plan.work.b[2][i]) * w[i];
  return s;
}

double plan_risk(const PlanState& plan, const AssetVector& w) {
  InvestmentWeights weights = {};
  for (int i = 1; i <= plan.data.n; ++i) weights[i] = w[i];
  return std::sqrt(static_cast<double>(portfolio_variance(plan.solution.v, plan.data.n, weights)));
}

// w outside the money market, the share m in it at the rate; in percent
// throughout, so that all money market returns exactly the rate.
PortfolioMeasures measures(const PlanState& plan, const AssetVector& w, double money_market, double rate_percent) {
  PortfolioMeasures m;
  m.return_percent = percent_from_plan(plan_return(plan, w)) + money_market * rate_percent;
  m.risk_percent = percent_from_plan(plan_risk(plan, w));
  m.sharpe = quotient_or_undefined(m.return_percent - rate_percent, m.risk_percent);
  return m;
}

AssetVector scaled(int n, const AssetVector& w, double share) {
  AssetVector out{};
  for (int i = 1; i <= n; ++i) out[i] = w[i] * share;
  return out;
}

// A percent figure in whole hundredths, as the screens show it ("%.2f").
std::int64_t shown_hundredths(double percent) {
  const std::optional<ExactDecimal> shown = read_exact_decimal(fixed_text(percent, 0, kPercentDecimals), kPercentDecimals);
  if (shown && !shown->beyond) return shown->units();
  return percent < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// Whether a target is at or below a figure of T or set 10 at the two
// decimals both are shown with: a target typed as the figure shown is that
// figure, however single precision holds it.
bool at_or_below(double target_percent, double figure_percent) {
  return shown_hundredths(target_percent) <= shown_hundredths(figure_percent);
}

}  // namespace

RecommendedPortfolio recommend_portfolio(const PlanState& plan, double rate_percent, const ClientTarget& target) {
  // Without a frontier of its sets (no plan within limits) nothing returns
  // more than the rate.
  static const Frontier kNone{};
  const Frontier& frontier = plan.solution.sets_frontier ? *plan.solution.sets_frontier : kNone;
  RecommendedPortfolio out;
  out.rate_percent = rate_percent;
  out.target = target;
  const double rate = plan_from_percent(rate_percent);
  const int n = std::clamp(plan.data.n, 0, kMaxFrontierAssets);
  const FrontierInputs in = frontier_inputs(plan);

  auto recommend = [&](RecommendationRule rule, const AssetVector& w, double money_market) {
    out.rule = rule;
    out.w = w;
    out.money_market = money_market;
    out.recommended = measures(plan, w, money_market, rate_percent);
  };
  auto all_money_market = [&](RecommendationRule rule) { recommend(rule, AssetVector{}, 1.0); };

  const TangencyPortfolio t = tangency_portfolio(frontier, in.cov, in.mean, rate);
  if (!t.exists) {
    out.tangency.sharpe = std::nan("");
    all_money_market(RecommendationRule::no_tangency);
    return out;
  }
  out.has_tangency = true;
  out.tangency_w = t.w;
  out.tangency = measures(plan, t.w, 0.0, rate_percent);

  // Set 10 as the plan stores it and the optimum portfolios screen shows it.
  AssetVector set10{};
  for (int i = 1; i <= n; ++i) set10[i] = plan.solution.sets.optport[i][10];
  const double set10_return_percent = percent_from_fraction(plan.solution.sets.retrisk[10]);
  const double set10_risk_percent = percent_from_plan(std::sqrt(static_cast<double>(set_variance(plan, plan.solution.sets.optport, 10))));

  // A share of T; one that rounds to 100.00%, leaving the money market
  // 0.00%, is T itself.
  auto share_of_tangency = [&](RecommendationRule rule, double share) {
    share = std::min(share, 1.0);
    if (shown_hundredths(percent_from_fraction(1.0 - share)) == 0) share = 1.0;
    recommend(rule, share == 1.0 ? t.w : scaled(n, t.w, share), 1.0 - share);
  };

  switch (target.kind) {
    case TargetKind::none:
      recommend(RecommendationRule::no_target, t.w, 0.0);
      return out;
    case TargetKind::risk: {
      const double sigma = target.percent;
      if (at_or_below(sigma, out.tangency.risk_percent)) {
        share_of_tangency(RecommendationRule::target_risk,
                          out.tangency.risk_percent > 0 ? sigma / out.tangency.risk_percent : 0.0);
      } else if (at_or_below(sigma, set10_risk_percent)) {
        AssetVector w{};
        const double plan_sigma = plan_from_percent(sigma);
        weights_at_variance(frontier, in.cov, plan_sigma * plan_sigma, w);
        recommend(RecommendationRule::target_risk, w, 0.0);
      } else {
        out.frontier_highest_percent = set10_risk_percent;
        recommend(RecommendationRule::risk_above_frontier, set10, 0.0);
      }
      return out;
    }
    case TargetKind::ret: {
      const double rho = target.percent;
      if (rho <= rate_percent) {
        all_money_market(RecommendationRule::target_return);
      } else if (at_or_below(rho, out.tangency.return_percent)) {
        share_of_tangency(RecommendationRule::target_return,
                          (rho - rate_percent) / (out.tangency.return_percent - rate_percent));
      } else if (at_or_below(rho, set10_return_percent)) {
        AssetVector w{};
        // Set 10's stored return may lie a rounding above the frontier's
        // highest corner; the corner is then the portfolio.
        const double plan_rho = std::min(plan_from_percent(rho), frontier.corner[0].ret);
        if (!weights_at_return(frontier, plan_rho, w)) w = frontier.corner[0].w;
        recommend(RecommendationRule::target_return, w, 0.0);
      } else {
        out.frontier_highest_percent = set10_return_percent;
        recommend(RecommendationRule::return_above_frontier, set10, 0.0);
      }
      return out;
    }
  }
  return out;
}

}  // namespace qv::optimiser
