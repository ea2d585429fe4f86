/*
 * Copies computed results out of the working state, the plan and the optimiser's values into the
 * plain records the report is built from. Most functions here build and return a fresh record,
 * while frontier_record fills part of a run record its caller owns. The sources count investments
 * and sets from 1 and the records' lists count from 0, so each loop shifts by one, either by
 * appending in order or by subtracting 1. Fractions become percent on the way. The chart lines are
 * the one thing worked out here: frontier_line walks a frontier's corners and point_of turns each
 * weight vector into a risk and a return.
 */
#include "screens/report_record.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/decimal_reading.h"
#include "model/figure_scales.h"
#include "optimiser/plan_frontier.h"
#include "plantext/recommendation_notes.h"

namespace qv::screens {

namespace {

// Pads a short text with blanks to exactly `width` characters and cuts a longer one, so "5.5" at
// width 5 becomes "5.5" and two blanks.
std::string field_text(const char* field, std::size_t width) {
  std::string text(field);
  text.resize(width, ' ');
  return text;
}

// Points sampled along the whole frontier, shared among its segments by the
// return each spans: between two corners the weights move linearly with the
// return but the risk does not, so a segment is drawn as a few short chords.
constexpr int kFrontierSamples = 48;
// A very short segment would otherwise round up to a single chord and lose its curve.
constexpr int kLeastSamplesPerSegment = 2;

// A weight at a limit to within this (a fraction): the walk leaves a bound
// weight exactly at its limit, and the sets keep it in single precision.
constexpr double kAtLimit = 1e-6;

// The double sum w'Cw over investments 1..n, in the plan's own scale; element 0 is not used.
double variance_of(const optimiser::FrontierInputs& in, const AssetVector& w) {
  double v = 0;
  for (int i = 1; i <= in.n; ++i)
    for (int j = 1; j <= in.n; ++j) v += w[i] * in.cov[i][j] * w[j];
  return v;
}

double return_of(const optimiser::FrontierInputs& in, const AssetVector& w) {
  double r = 0;
  for (int i = 1; i <= in.n; ++i) r += in.mean[i] * w[i];
  return r;
}

// Rounding can leave the variance of a nearly riskless mix a hair below zero, and the square root
// would then be NaN, so it is floored at zero first.
report::FrontierPoint point_of(const optimiser::FrontierInputs& in, const AssetVector& w) {
  return {percent_from_plan(std::sqrt(std::max(0.0, variance_of(in, w)))), percent_from_plan(return_of(in, w))};
}

// The sets, numbered 1 to 10, whose weight of investment i sits at `limit`. The comparison needs
// its tolerance: 0.35 kept in single precision reads back about 6e-9 away from the double 0.35.
// Where minimum and maximum are equal, a set at that weight is found for both.
std::vector<int> sets_at(const PlanState& plan, int i, double limit) {
  std::vector<int> sets;
  for (int k = 1; k <= 10; ++k)
    if (std::fabs(static_cast<double>(plan.solution.sets.optport[i][k]) - limit) <= kAtLimit) sets.push_back(k);
  return sets;
}

// The sets whose weights of group g's members add up to `limit`.
std::vector<int> group_sets_at(const PlanState& plan, const optimiser::WeightGroups& groups, int g, double limit) {
  std::vector<int> sets;
  for (int k = 1; k <= 10; ++k) {
    // Summed in double, so the members' single-precision errors are all that separates the total
    // from the limit.
    double sum = 0;
    for (int i = 1; i <= plan.data.n && i <= kMaxFrontierAssets; ++i)
      if (groups.of[i] == g) sum += static_cast<double>(plan.solution.sets.optport[i][k]);
    if (std::fabs(sum - limit) <= kAtLimit) sets.push_back(k);
  }
  return sets;
}

}  // namespace

std::vector<report::FrontierPoint> frontier_line(const Frontier& frontier, const optimiser::FrontierInputs& in) {
  std::vector<report::FrontierPoint> points;
  if (!frontier.formed() || frontier.corners < 1) return points;
  const auto& corner = frontier.corner;
  const int last = frontier.corners - 1;
  // Corner 0 has the highest return and the last corner the lowest, so the span is not negative
  // for a formed frontier.
  const double span = corner[0].ret - corner[static_cast<std::size_t>(last)].ret;
  // The lowest corner is added once here; each segment below adds only the points after its start,
  // so no corner appears twice. A frontier of one corner gives just this point.
  points.push_back(point_of(in, corner[static_cast<std::size_t>(last)].w));
  for (int c = last; c > 0; --c) {
    const auto& from = corner[static_cast<std::size_t>(c)];
    const auto& to = corner[static_cast<std::size_t>(c - 1)];
    // With all corners at one return the span is zero; the share is then 0 rather than a division
    // by zero, and each segment gets the least number of samples.
    const double share = span > 0 ? (to.ret - from.ret) / span : 0.0;
    // A segment spanning a quarter of the return gets 0.25 * 48 = 12 steps; one spanning a
    // hundredth gives 0.48, rounded up to 1 and then raised to 2. Rounding up means the total can
    // exceed 48.
    const int steps = std::max(kLeastSamplesPerSegment, static_cast<int>(std::ceil(share * kFrontierSamples)));
    for (int s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      AssetVector w{};
      // Risk is worked out afresh from the blended weights, not interpolated between the corners'
      // risks, which would draw a straight line. At the last step t is exactly 1, which lands on
      // the next corner.
      for (int i = 1; i <= in.n; ++i) w[i] = from.w[i] + t * (to.w[i] - from.w[i]);
      points.push_back(point_of(in, w));
    }
  }
  return points;
}

report::Statistics statistics_record(const WorkingState& ws) {
  report::Statistics stats;
  const int n = ws.vbls;
  for (int k = 1; k <= n; ++k)
    stats.investments.push_back(
        {ws.varnam[k], ws.avgdat[k], ws.deviation[k], ws.beta[k], ws.alpha[k]});
  stats.sp = {ws.spavg, ws.sp_deviation};
  stats.tbill = {ws.tblavg, ws.tbl_deviation};
  stats.covariance.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  // Copies the n by n shape, so both matrices can be filled by index below.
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
      set.weights_pct.push_back(static_cast<float>(percent_from_fraction(solution.sets.optport[i][k])));
    record.sets.push_back(std::move(set));
  }
  return record;
}

report::MoneyMarket money_market_record(const PlanState& plan, const optimiser::MoneyMarketMix* mix) {
  report::MoneyMarket record;
  record.share_pct = decimal_field_value(plan.mmport);
  record.return_pct = decimal_field_value(plan.mmpcnt);
  // Without a mix the record still carries the two entries, and its list of mixed portfolios stays
  // empty.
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
  // These four entries are kept as text five characters wide, unlike money_market_record, which
  // reads its entries as numbers.
  record.mm_share = field_text(plan.mmport, 5);
  record.mm_return = field_text(plan.mmpcnt, 5);
  record.sp_return = field_text(plan.sppcnt, 5);
  record.tbill_return = field_text(plan.tblcnt, 5);
  for (int i = 1; i <= plan.data.n; ++i) record.expected_returns.push_back(plan.xnewret[i]);
  for (int k = 1; k <= 10; ++k) record.portfolio_returns.push_back(plan.cumport[0][k]);
  return record;
}

void frontier_record(const PlanState& plan, const std::optional<ClientSettings>& settings, report::RunReport& record) {
  const optimiser::FrontierInputs in = optimiser::frontier_inputs(plan);
  const PlanSolution& solution = plan.solution;
  record.long_only_frontier =
      solution.long_only_frontier ? frontier_line(*solution.long_only_frontier, in) : std::vector<report::FrontierPoint>{};
  // Cleared before the return below, so a record filled earlier with limits does not keep them
  // when there are no settings, and a second call does not add the rows twice.
  record.limits_frontier.clear();
  record.limits.clear();
  record.group_limits.clear();
  if (!settings) return;
  const optimiser::WeightLimits limits = optimiser::weight_limits(*settings, plan.data.n);
  // Both conditions matter: a frontier is drawn as the limits' own only when the sets were really
  // solved within the limits.
  if (is_within_limits(solution.sets.sets_method) && solution.sets_frontier)
    record.limits_frontier = frontier_line(*solution.sets_frontier, in);
  for (int i = 1; i <= in.n; ++i) {
    report::InvestmentLimit limit;
    limit.name = field_text(plan.data.a_str[i], 5);
    limit.min_pct = percent_from_fraction(limits.lower[i]);
    limit.max_pct = percent_from_fraction(limits.upper[i]);
    // Without formed sets there are no weights to compare, so the limits are recorded with no sets
    // marked.
    if (plan.solution.sets.formed) {
      limit.at_min = sets_at(plan, i, limits.lower[i]);
      limit.at_max = sets_at(plan, i, limits.upper[i]);
    }
    record.limits.push_back(std::move(limit));
  }
  for (int g = 1; g <= limits.groups.count; ++g) {
    report::GroupLimit group;
    // Group g of the limits is entry g - 1 of the settings' groups; the two must stay in the same
    // order or a name would head another group's limits.
    group.name = settings->groups[static_cast<std::size_t>(g - 1)].name;
    // Members are kept as positions in record.limits, so investment 3 is stored as 2.
    for (int i = 1; i <= in.n; ++i)
      if (limits.groups.of[i] == g) group.members.push_back(static_cast<std::size_t>(i - 1));
    group.min_pct = percent_from_fraction(limits.groups.lower[g]);
    group.max_pct = percent_from_fraction(limits.groups.upper[g]);
    if (plan.solution.sets.formed) {
      group.at_min = group_sets_at(plan, limits.groups, g, limits.groups.lower[g]);
      group.at_max = group_sets_at(plan, limits.groups, g, limits.groups.upper[g]);
    }
    record.group_limits.push_back(std::move(group));
  }
}

// The tangency figures are copied whether or not there is a tangency portfolio, so a reader must
// look at has_tangency first.
report::Recommendation recommendation_record(const PlanState& plan, const optimiser::PlanRecommendation& r) {
  const optimiser::RecommendedPortfolio& p = r.portfolio;
  const optimiser::HoldingsRequest& holdings = r.holdings;
  const optimiser::PlanAmounts& amounts = r.amounts;
  report::Recommendation record;
  record.rate_pct = r.rate.percent;
  record.rate_is_mm_return = r.rate.from_money_market_return;
  record.has_tangency = p.has_tangency;
  record.tangency_return_pct = p.tangency.return_percent;
  record.tangency_risk_pct = p.tangency.risk_percent;
  record.tangency_sharpe = p.tangency.sharpe;
  record.return_pct = p.recommended.return_percent;
  record.risk_pct = p.recommended.risk_percent;
  record.sharpe = p.recommended.sharpe;
  record.note = plantext::recommendation_note(p);
  record.limits_outside_money_market = p.limits_outside_money_market();
  record.invested = amounts.invested;
  const bool money = amounts.invested;
  for (int i = 1; i <= holdings.n; ++i) {
    report::RecommendationRow row;
    row.name = plan.data.a_str[i];
    row.tangency_pct = percent_from_fraction(p.tangency_w[i]);
    row.weight_pct = percent_from_fraction(p.w[i]);
    row.held_cents = holdings.held[i];
    if (amounts.priced(holdings, i)) row.price_ticks = holdings.price[i];
    // Holdings and weights are recorded even when no money is invested; amounts, trades and units
    // then keep the row's defaults.
    if (money) {
      row.amount_cents = amounts.amount[i];
      row.trade_cents = amounts.trade[i];
      // A priced row gets either the sells_all mark or a number of units, not both; a row without
      // a price gets neither.
      if (amounts.priced(holdings, i) && amounts.sells_all[i]) row.sells_all = true;
      else if (amounts.priced(holdings, i)) row.units = amounts.units[i];
    }
    record.rows.push_back(row);
  }
  report::RecommendationRow mm;
  mm.name = "MONEY MKT";
  mm.weight_pct = percent_from_fraction(p.money_market);
  mm.held_cents = holdings.money_market_held;
  if (money) {
    mm.amount_cents = amounts.money_market_amount;
    mm.trade_cents = amounts.money_market_trade;
  }
  // The money market goes last, after the investments, so row i - 1 remains investment i.
  record.rows.push_back(mm);
  record.total_cents = amounts.total;
  record.held_total_cents = amounts.held_total;
  record.trade_total_cents = amounts.trade_total;
  return record;
}

}  // namespace qv::screens
