#include "screens/report_record.h"

#include <string>

#include "model/decimal_reading.h"

namespace qv::screens {

namespace {

std::string field_text(const char* field, std::size_t width) {
  std::string text(field);
  text.resize(width, ' ');
  return text;
}

}  // namespace

report::Statistics statistics_record(const WorkingState& ws) {
  report::Statistics stats;
  const int n = ws.vbls;
  for (int k = 1; k <= n; ++k)
    stats.investments.push_back(
        {ws.varnam[k], ws.avgdat[k], ws.deviation[k], ws.beta[k], ws.alpha[k]});
  stats.sp = {ws.spavg, ws.sp_deviation};
  stats.tbill = {ws.tblavg, ws.tbl_deviation};
  stats.covariance.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  stats.correlation = stats.covariance;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      stats.covariance[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = ws.covdat[i][j];
      stats.correlation[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = ws.cordat[i][j];
    }
  return stats;
}

report::Plan plan_record(const PlanState& plan, const optimiser::OptimumPortfolios& figures) {
  report::Plan record;
  record.sp_rr_pct = figures.sp_rr;
  const PlanSolution& solution = plan.solution;
  for (int k = 1; k <= 10; ++k) {
    report::EfficientSet set{figures.shown_return[k], figures.shown_risk[k], figures.shown_rr[k], solution.porbeta[k], {}};
    // The weight exactly as the screen hands it to its figure field.
    for (int i = 1; i <= plan.data.n; ++i)
      set.weights_pct.push_back(static_cast<float>(solution.sets.optport[i][k] * 100.0));
    record.sets.push_back(std::move(set));
  }
  return record;
}

report::MoneyMarket money_market_record(const PlanState& plan, const optimiser::MoneyMarketMix* mix) {
  report::MoneyMarket record;
  record.share_pct = decimal_field_value(plan.mmport);
  record.return_pct = decimal_field_value(plan.mmpcnt);
  if (mix == nullptr) return record;
  for (int k = 1; k <= 10; ++k) {
    report::MixedPortfolio mixed{mix->shown_return[k], mix->shown_rr[k], mix->shown_beta[k], {}};
    for (int i = 1; i <= plan.data.n; ++i) mixed.weights_pct.push_back(static_cast<float>(mix->shown_weight[i][k]));
    record.mixed.push_back(std::move(mixed));
  }
  return record;
}

report::ModelPortfolio model_record(const PlanState& plan) {
  report::ModelPortfolio record;
  record.mm_share = field_text(plan.mmport, 5);
  record.mm_return = field_text(plan.mmpcnt, 5);
  record.sp_return = field_text(plan.sppcnt, 5);
  record.tbill_return = field_text(plan.tblcnt, 5);
  for (int i = 1; i <= plan.data.n; ++i) record.expected_returns.push_back(plan.xnewret[i]);
  for (int k = 1; k <= 10; ++k) record.portfolio_returns.push_back(plan.cumport[0][k]);
  return record;
}

}  // namespace qv::screens
