// What the optimum portfolios screen and the money-market screen leave for
// the report page and the plan's CSV file, worked out apart from the
// drawing: the screens draw these figures, and a re-plan, which draws no
// screen, keeps the same.
#pragma once

#include <optional>
#include <string>

#include "model/client_settings.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_recommendation.h"
#include "report/run_report.h"

namespace qv::screens {

// The plan's ten sets formed from the figures read back from the client
// files, as the run asks for them: long-only when `long_only`, within the
// client's limits when the client has `settings`.
const PlanSets& form_sets(PlanState& plan, const WorkingState& ws, bool long_only,
                          const std::optional<ClientSettings>& settings);

// The ten optimum portfolios' figures as their screen shows them (their
// risks and betas into the plan); the page's record of them, of the frontiers and of the client's limits (`settings`),
// and the CSV text of the sets without a mix.
optimiser::OptimumPortfolios record_optimum_portfolios(PlanState& plan, const WorkingState& ws,
                                                       const std::optional<ClientSettings>& settings,
                                                       report::RunReport& record, std::optional<std::string>& plan_csv);

// The money-market share and return fields as their screen starts them: a
// client with settings has the entries of its last run, so Enter through
// them plans the same again; the fields are left as they are otherwise.
void start_money_market_fields(PlanState& plan, const std::optional<ClientSettings>& settings);
// The two fields as Enter through each leaves them: as they start, filled
// with blanks to the fields' width as a field entry leaves its text.
void keep_money_market_fields(PlanState& plan, const std::optional<ClientSettings>& settings);

// Once the money-market share and return are entered (plan.mmport and
// plan.mmpcnt): the page's record of them and, for a positive share, the mix,
// which then joins the CSV text of the sets `figures`. The mix, when there
// is one.
std::optional<optimiser::MoneyMarketMix> record_money_market(const PlanState& plan,
                                                             const optimiser::OptimumPortfolios& figures,
                                                             report::RunReport& record,
                                                             std::optional<std::string>& plan_csv);

// The recommended portfolio of a client with settings as its screen shows
// it: the page's record of it and its CSV text.
void record_recommendation(const PlanState& plan, const optimiser::PlanRecommendation& recommendation,
                           report::RunReport& record, std::optional<std::string>& recommended_csv);

}  // namespace qv::screens
