/*
 * Builds a settings run by taking the sample run's record and overwriting what the settings
 * change. The record's statistics are copied once into optimiser inputs, and the frontier within
 * limits worked out from them feeds the efficient sets, the lists of sets at a limit, the frontier
 * line and the tangency portfolio. The recommendation then scales that portfolio to the target
 * risk and turns its weights into cents. Optimiser arrays count from 1 and the record's vectors
 * from 0, hence the casts with i - 1.
 */
#include "support/settings_report.h"

#include <algorithm>
#include <cmath>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"
#include "optimiser/plan_frontier.h"
#include "optimiser/tangency_portfolio.h"
#include "screens/report_record.h"
#include "support/report_sample.h"

namespace qv::testing {

namespace {

// The record's fractions in plan scale (a fraction / 100), as the plan holds them.
optimiser::FrontierInputs inputs_of(const report::Statistics& s) {
  optimiser::FrontierInputs in;
  in.n = static_cast<int>(s.investments.size());
  for (int i = 1; i <= in.n; ++i) {
    const auto a = static_cast<std::size_t>(i - 1);
    in.mean[i] = s.investments[a].mean / 100.0;
    // A covariance carries the scale of two returns, so it is divided by 100 twice: 0.04 becomes
    // 0.000004, whose root 0.002 risk_pct() turns into 20 percent.
    for (int j = 1; j <= in.n; ++j) in.cov[i][j] = s.covariance[a][static_cast<std::size_t>(j - 1)] / 10000.0;
  }
  return in;
}

double risk_pct(const optimiser::FrontierInputs& in, const AssetVector& w) {
  double v = 0;
  for (int i = 1; i <= in.n; ++i)
    for (int j = 1; j <= in.n; ++j) v += w[i] * in.cov[i][j] * w[j];
  return std::sqrt(v) * 10000.0;
}

// A mean of 0.12 is held as 0.0012, so the factor 10000 gives 12 percent.
double return_pct(const optimiser::FrontierInputs& in, const AssetVector& w) {
  double r = 0;
  for (int i = 1; i <= in.n; ++i) r += w[i] * in.mean[i];
  return r * 10000.0;
}

}  // namespace

report::RunReport settings_run_report(std::string_view capture) {
  report::RunReport run = sample_run_report(capture);
  const report::Statistics& s = *run.statistics;
  const optimiser::FrontierInputs in = inputs_of(s);
  AssetVector lower{}, upper{};
  // One entry for each investment in the record's order, so the record may hold four at most.
  const double min_pct[] = {0, 20, 0, 5}, max_pct[] = {30, 100, 100, 40};
  for (int i = 1; i <= in.n; ++i) {
    lower[i] = min_pct[i - 1] / 100.0;
    upper[i] = max_pct[i - 1] / 100.0;
  }
  const auto limited = optimiser::frontier_within_limits(in.n, in.cov, in.mean, {lower, upper});
  const auto sets = optimiser::sets_within_limits(limited);
  run.sets_method = SetsMethod::within_limits;
  run.long_only_frontier = screens::frontier_line(optimiser::long_only_frontier(in.n, in.cov, in.mean), in);
  run.limits_frontier = screens::frontier_line(limited, in);

  run.limits.clear();
  for (int i = 1; i <= in.n; ++i)
    run.limits.push_back({s.investments[static_cast<std::size_t>(i - 1)].name, min_pct[i - 1], max_pct[i - 1], {}, {}});
  // The plan must already hold ten sets, which are overwritten in place.
  for (int k = 1; k <= 10; ++k) {
    report::EfficientSet& set = run.plan->sets[static_cast<std::size_t>(k - 1)];
    const auto& w = sets.sets.w[static_cast<std::size_t>(k)];
    set.return_pct = return_pct(in, w);
    set.risk_pct = risk_pct(in, w);
    set.rr_pct = set.risk_pct / set.return_pct * 100.0;
    set.beta = 0;
    set.weights_pct.clear();
    for (int i = 1; i <= in.n; ++i) {
      set.beta += w[i] * s.investments[static_cast<std::size_t>(i - 1)].beta;
      set.weights_pct.push_back(static_cast<float>(w[i] * 100.0));
      auto& limit = run.limits[static_cast<std::size_t>(i - 1)];
      // Weights come out of floating-point work, so a limit counts as reached within 1e-9.
      if (std::fabs(w[i] - lower[i]) < 1e-9) limit.at_min.push_back(k);
      if (std::fabs(w[i] - upper[i]) < 1e-9) limit.at_max.push_back(k);
    }
  }

  // The tangency portfolio at 4.5 percent, and the target risk of 6 percent
  // below its risk: that share of T, the rest in the money market.
  constexpr double kRate = 4.5, kTargetRisk = 6.0;
  // The rate takes the scale of the means: 4.5 percent is 0.00045.
  const auto t = optimiser::tangency_portfolio(limited, in.cov, in.mean, kRate / 10000.0);
  report::Recommendation r;
  r.rate_pct = kRate;
  r.rate_is_mm_return = true;
  r.has_tangency = t.exists;
  r.tangency_return_pct = return_pct(in, t.w);
  r.tangency_risk_pct = risk_pct(in, t.w);
  r.tangency_sharpe = (r.tangency_return_pct - kRate) / r.tangency_risk_pct;
  // The cap rules out borrowing: a tangency risk of 12 gives a share of 0.5, while one of 5 would
  // give 1.2 and is held at 1.
  const double share = std::min(1.0, kTargetRisk / r.tangency_risk_pct);
  r.return_pct = share * r.tangency_return_pct + (1 - share) * kRate;
  r.risk_pct = share * r.tangency_risk_pct;
  r.sharpe = (r.return_pct - kRate) / r.risk_pct;
  r.note = "TARGET RISK 6.00%";
  r.limits_outside_money_market = share < 1;
  r.invested = true;
  r.total_cents = 10000000;
  long long assigned = 0, traded = 0;
  for (int i = 1; i <= in.n; ++i) {
    report::RecommendationRow row;
    row.name = s.investments[static_cast<std::size_t>(i - 1)].name;
    row.tangency_pct = t.w[i] * 100.0;
    row.weight_pct = share * t.w[i] * 100.0;
    row.amount_cents = std::llround(share * t.w[i] * static_cast<double>(r.total_cents));
    row.held_cents = i == 2 ? 2000000 : 0;
    row.trade_cents = *row.amount_cents - *row.held_cents;
    if (i == 3) {  // whole units of 12.34, rounded down
      // Buying for 1000000 cents gives 810 units, costing 999540; the amount is then set back to
      // what the units cost.
      row.units = *row.trade_cents / 1234;
      row.price_ticks = 123400;
      row.trade_cents = *row.units * 1234;
      row.amount_cents = *row.held_cents + *row.trade_cents;
    }
    assigned += *row.amount_cents;
    traded += *row.trade_cents;
    r.rows.push_back(row);
  }
  report::RecommendationRow mm;
  mm.name = "MONEY MKT";
  mm.weight_pct = (1 - share) * 100.0;
  // The money market takes what is left, including cents lost in rounding and the part that buys
  // no whole unit, so the amounts add up to the total exactly.
  mm.amount_cents = r.total_cents - assigned;
  mm.held_cents = 8000000;
  mm.trade_cents = *mm.amount_cents - *mm.held_cents;
  traded += *mm.trade_cents;
  r.rows.push_back(mm);
  r.held_total_cents = 10000000;
  // Amounts and holdings both add up to 10000000 cents, so the trades cancel out to 0.
  r.trade_total_cents = traded;
  run.recommendation = r;
  return run;
}

}  // namespace qv::testing
