/*
 * Carries out the plan's steps that compute and record but draw nothing: forming the sets, the
 * optimum portfolios, the recommendation, and the money-market fields and mix. Results go into the
 * run record and into CSV texts the caller holds. The optimum portfolios come before the money
 * market, because their step writes the CSV text without a mix and the money-market step replaces
 * that whole text when there is one.
 */
#include "screens/plan_results.h"

#include <cstdio>
#include <cstring>

#include "model/typed_figure.h"

#include "optimiser/dependent_returns.h"
#include "optimiser/plan_frontier.h"
#include "optimiser/plan_sets.h"
#include "plantext/recommended_csv.h"
#include "plantext/sets_csv.h"
#include "screens/report_record.h"

namespace qv::screens {

const PlanSets& form_sets(PlanState& plan, const WorkingState& ws, bool long_only,
                          const std::optional<ClientSettings>& settings) {
  optimiser::SetsRequest request;
  request.long_only = long_only;
  // The request can carry both the long-only wish and limits; nothing here chooses between them.
  // Without settings the limits stay unset.
  if (settings) request.limits = optimiser::weight_limits(*settings, plan.data.n);
  // The report page draws the long-only frontier beside sets of another rule.
  request.keep_long_only_frontier = true;
  // The files hold three decimals, which can hide that two investments are
  // one; the statistics they came from cannot.
  return optimiser::plan_sets(plan, optimiser::returns_rank(ws), request);
}

optimiser::OptimumPortfolios record_optimum_portfolios(PlanState& plan, const WorkingState& ws,
                                                       const std::optional<ClientSettings>& settings,
                                                       report::RunReport& record, std::optional<std::string>& plan_csv) {
  // Comes before the plan is recorded, because it also puts the portfolios' risks and betas into
  // the plan.
  const optimiser::OptimumPortfolios figures = optimiser::compute_optimum_portfolios(plan, ws);
  record.plan = plan_record(plan, figures);
  frontier_record(plan, settings, record);
  plan_csv = plantext::optimum_sets_csv(plan, figures, nullptr);
  return figures;
}

void record_recommendation(const PlanState& plan, const optimiser::PlanRecommendation& recommendation,
                           report::RunReport& record, std::optional<std::string>& recommended_csv) {
  record.recommendation = recommendation_record(plan, recommendation);
  recommended_csv = plantext::recommended_csv(plan, recommendation);
}

void start_money_market_fields(PlanState& plan, const std::optional<ClientSettings>& settings) {
  if (!settings) return;
  const MoneyMarketEntries& stored = settings->money_market;
  // A stored text longer than the field is cut to its size and still gets a terminator.
  std::snprintf(plan.mmport, sizeof plan.mmport, "%s", stored.share.c_str());
  std::snprintf(plan.mmpcnt, sizeof plan.mmpcnt, "%s", stored.ret.c_str());
}

void keep_money_market_fields(PlanState& plan, const std::optional<ClientSettings>& settings) {
  start_money_market_fields(plan, settings);
  static_assert(sizeof(FigureField) > kTypedFigureLength);
  for (FigureField* field : {&plan.mmport, &plan.mmpcnt}) {
    // Blanks fill the field from the end of its text: "12.5" has length 4 and gets one blank, and
    // an empty field becomes five blanks. Without settings the fields are padded as they stand.
    const std::size_t length = strnlen(*field, kTypedFigureLength);
    std::memset(*field + length, ' ', kTypedFigureLength - length);
    (*field)[kTypedFigureLength] = '\0';
  }
}

std::optional<optimiser::MoneyMarketMix> record_money_market(const PlanState& plan,
                                                             const optimiser::OptimumPortfolios& figures,
                                                             report::RunReport& record,
                                                             std::optional<std::string>& plan_csv) {
  // Written as a negated comparison so that a share that is not a number also counts as no share,
  // like zero or a negative one. The entries are still recorded then, and the CSV text keeps the
  // form without a mix.
  if (!(optimiser::money_market_share(plan) > 0.0)) {
    record.money_market = money_market_record(plan, nullptr);
    return std::nullopt;
  }
  const optimiser::MoneyMarketMix mix = optimiser::compute_money_market_mix(plan);
  record.money_market = money_market_record(plan, &mix);
  // The mix joins the file once it has been shown.
  plan_csv = plantext::optimum_sets_csv(plan, figures, &mix);
  return mix;
}

}  // namespace qv::screens
