#include "optimiser/model_portfolio.h"

#include "model/decimal_reading.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

void begin_model(PlanState& plan, WorkingState& ws) {
  const double s = decimal_field_value(plan.sppcnt);
  const double t = decimal_field_value(plan.tblcnt);
  plan.oldrprem = ws.riskprem;
  ws.riskprem = static_cast<float>((s - t) / 100.0);
}

void model_expected_return(PlanState& plan, const WorkingState& ws, int i) {
  const double t = decimal_field_value(plan.tblcnt);
  // The capital-asset-pricing return under the model, scaled by the
  // investment's historical mean return over its historical pricing return.
  const double e = t / 100.0 + static_cast<double>(ws.beta[i]) * ws.riskprem;
  const double historical_pricing = static_cast<double>(ws.beta[i]) * plan.oldrprem + ws.tblavg;
  plan.xnewret[i] = static_cast<float>(e + quotient_or_undefined(e * ws.alpha[i], historical_pricing));
}

void model_portfolio_returns(PlanState& plan) {
  const double p = decimal_field_value(plan.mmport);
  const double r = decimal_field_value(plan.mmpcnt);
  // The ten portfolios' sums side by side, each over the investments in order.
  float sum[11] = {};
  if (p > 0.0) {
    const double kept = 1.0 - p / 100.0;
    for (int i = 1; i <= plan.n; ++i)
      for (int k = 1; k <= 10; ++k)
        sum[k] = static_cast<float>(sum[k] + kept * plan.optport[i][k] * plan.xnewret[i]);
    const double money_market = (p / 100.0 * r) / 100.0;
    for (int k = 1; k <= 10; ++k) sum[k] = static_cast<float>(sum[k] + money_market);
  } else {
    for (int i = 1; i <= plan.n; ++i)
      for (int k = 1; k <= 10; ++k)
        sum[k] = static_cast<float>(sum[k] + static_cast<double>(plan.optport[i][k]) * plan.xnewret[i]);
  }
  for (int k = 1; k <= 10; ++k) plan.cumport[0][k] = sum[k];
}

void end_model(const PlanState& plan, WorkingState& ws) { ws.riskprem = plan.oldrprem; }

}  // namespace qv::optimiser
