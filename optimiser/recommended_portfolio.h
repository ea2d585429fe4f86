// The client's recommended portfolio: the tangency portfolio T of the
// frontier within the client's limits over the money-market rate r, mixed
// with the money market (lent at r, never borrowed) or moved along the
// frontier to meet the client's target risk or target return.
//
// Returns and risks are measured as the optimum portfolios screen measures
// its sets: the plan's mean returns and covariance matrix, the variance by
// portfolio_variance. Figures in and out are in percent.
#pragma once

#include "model/plan_state.h"
#include "optimiser/plan_frontier.h"

namespace qv::optimiser {

enum class TargetKind { none, risk, ret };

struct ClientTarget {
  TargetKind kind = TargetKind::none;
  double percent = 0;  // the target risk or return, percent, not negative
};

// Which rule made the recommendation: what its note line says.
enum class RecommendationRule {
  no_tangency,            // nothing returns more than the rate: all money market
  no_target,              // T itself
  target_risk,            // the target risk met, by a share of T or a frontier portfolio
  target_return,          // the same for a target return (at or below the rate: all money market)
  risk_above_frontier,    // the target risk beyond set 10's: set 10
  return_above_frontier,  // the target return beyond set 10's: set 10
};

struct PortfolioMeasures {
  double return_percent = 0;
  double risk_percent = 0;
  double sharpe = 0;  // (return - rate) / risk; NaN when the risk is 0
};

struct RecommendedPortfolio {
  RecommendationRule rule = RecommendationRule::no_tangency;
  double rate_percent = 0;
  ClientTarget target;
  bool has_tangency = false;
  AssetVector tangency_w{};  // all zero without a tangency
  PortfolioMeasures tangency;
  // The recommendation's weights outside the money market and the money
  // market's share, together adding up to one.
  AssetVector w{};
  double money_market = 0;
  PortfolioMeasures recommended;
  // Set 10's risk (or return) in percent, for the note that a target lies
  // beyond it.
  double frontier_highest_percent = 0;

  // The client's limits bound the weights outside the money market only,
  // which the screen says whenever the recommendation holds money market.
  bool limits_outside_money_market() const { return money_market > 0; }
};

// On the frontier the plan's ten sets were taken from
// (plan.solution.sets_frontier, as plan_sets left it); set 10 is read from
// the plan's stored sets (retrisk[10], optport[.][10]) so that its figures
// are those the optimum portfolios screen shows.
RecommendedPortfolio recommend_portfolio(const PlanState& plan, double rate_percent, const ClientTarget& target);

}  // namespace qv::optimiser
