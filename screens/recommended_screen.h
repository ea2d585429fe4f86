// The RECOMMENDED PORTFOLIO screen of a client with settings: the tangency
// portfolio over the rate, the portfolio recommended for the client's
// target, and the client's money put into it, with the trades from what the
// client holds.
#pragma once

#include <string>

#include "optimiser/recommendation_inputs.h"
#include "optimiser/recommended_portfolio.h"
#include "report/run_report.h"
#include "screens/run_context.h"

namespace qv::screens {

// The recommendation worked out from the plan and the client's settings:
// the rate, the portfolio, the page's record of the screen's figures and
// the CSV text; the screen draws it.
struct RecommendationWorking {
  optimiser::RecommendationRate rate;
  optimiser::RecommendedPortfolio portfolio;
  report::Recommendation record;
  std::string csv;
};
RecommendationWorking work_out_recommendation(const PlanState& plan, const WorkingState& ws,
                                              const ClientSettings& settings);

// Shown after the plan's screens to a client with settings (ctx.settings),
// captured, then a key wait; any key goes on. Leaves the recommendation in
// the report's record and the run's recommended CSV text.
void recommended_portfolio_screen(RunContext& ctx);

}  // namespace qv::screens
