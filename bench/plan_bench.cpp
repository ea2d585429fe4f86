// The computation of one full plan for 2, 5 and 9 investments: statistics,
// set-up with both inversions, the ten efficient sets, the ten optimum
// portfolios and one model. Screens are left out; the client files are
// replaced by the same text forms in memory, so the timing is the
// arithmetic's alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "driver/program.h"
#include "model/working_state.h"
#include "optimiser/efficient_sets.h"
#include "optimiser/matinv.h"
#include "optimiser/model_portfolio.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_setup.h"
#include "model/plan_state.h"
#include "stats/statistics.h"

namespace {

using qv::WorkingState;
using qv::PlanState;

// Zero-mean series over the ten periods that are orthogonal to each other:
// cosines and sines of frequencies 1 to 4, and the alternating series.
double orthogonal_series(int k, int t) {
  const double pi = 3.14159265358979323846;
  if (k == 9) return t % 2 == 0 ? std::sqrt(0.9) : -std::sqrt(0.9);
  const double angle = 2.0 * pi * ((k + 1) / 2) * t / 10.0;
  return std::sqrt(1.8) * (k % 2 == 1 ? std::cos(angle) : std::sin(angle));  // sample deviation 1
}

// Ten periods of returns, fractions: uncorrelated investments whose mean and
// spread grow together, so that every one is held on part of the frontier.
WorkingState sample_returns(int investments) {
  WorkingState ws;
  ws.vbls = static_cast<qv::count_t>(investments);
  ws.obvs = 10;
  ws.wght = 9;
  for (int t = 1; t <= 10; ++t) {
    ws.spdat[t] = static_cast<float>(0.075 + 0.10 * orthogonal_series(1, t) + 0.05 * orthogonal_series(2, t));
    ws.tbldat[t] = static_cast<float>(0.045 + 0.005 * orthogonal_series(3, t));
    for (int k = 1; k <= investments; ++k)
      ws.anndat[k][t] = static_cast<float>(0.08 + 0.01 * k + (0.15 + 0.02 * k) * orthogonal_series(k, t));
  }
  return ws;
}

void statistics(WorkingState& ws) {
  qv::stats::subavg(ws);
  qv::stats::xbeta(ws);
  qv::stats::xalpha(ws);
  qv::stats::subvar(ws);
  qv::stats::subcor(ws);
  qv::stats::divide_covariance_sums(ws);
}

// The plan's inputs as the client files carry them: "%7.3f" returns and
// deviations, "%6.3f" covariance slots of covariance x 100.
void plan_inputs(const WorkingState& ws, PlanState& plan) {
  char text[64];
  plan.n = plan.n1 = ws.vbls;
  for (int i = 1; i <= ws.vbls; ++i) {
    std::snprintf(plan.a_str[i], sizeof plan.a_str[i], "INV%-2d", i);
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(ws.avgdat[i]));
    plan.retin[i] = static_cast<float>(std::atof(text));
    std::snprintf(text, sizeof text, "%7.3f", std::sqrt(static_cast<double>(ws.covdat[i][i])));
    plan.devin[i] = static_cast<float>(std::atof(text));
  }
  int s = 1;
  for (int j = 1; j <= ws.vbls; ++j)
    for (int i = 1; i <= 5 && i <= j; ++i)
      std::snprintf(plan.covar[s++], sizeof plan.covar[0], "%6.3f", ws.covdat[i][j] * 100.0);
  s = 41;
  for (int j = 1; j <= ws.vbls; ++j)
    for (int i = 6; i <= 10 && i <= j; ++i)
      std::snprintf(plan.covar[s++], sizeof plan.covar[0], "%6.3f", ws.covdat[i][j] * 100.0);
  std::snprintf(plan.mmport, sizeof plan.mmport, "20   ");
  std::snprintf(plan.mmpcnt, sizeof plan.mmpcnt, "4    ");
  std::snprintf(plan.sppcnt, sizeof plan.sppcnt, "12   ");
  std::snprintf(plan.tblcnt, sizeof plan.tblcnt, "5    ");
}

void one_model(PlanState& plan, WorkingState& ws) {
  qv::optimiser::begin_model(plan, ws);
  for (int i = 1; i <= plan.n; ++i) qv::optimiser::model_expected_return(plan, ws, i);
  qv::optimiser::model_portfolio_returns(plan);
  qv::optimiser::end_model(plan, ws);
}

void WholePlan(benchmark::State& state) {
  const int investments = static_cast<int>(state.range(0));
  const WorkingState returns = sample_returns(investments);
  for (auto _ : state) {
    WorkingState ws = returns;
    statistics(ws);
    PlanState plan;
    plan_inputs(ws, plan);
    if (qv::optimiser::plan_setup(plan) != qv::optimiser::SetupOutcome::ok) {
      state.SkipWithError("the sample returns form no plan");
      break;
    }
    const auto sets = qv::optimiser::compute_efficient_sets(plan);
    if (!sets.formed) {
      state.SkipWithError("the sample returns form no efficient sets");
      break;
    }
    benchmark::DoNotOptimize(qv::optimiser::compute_optimum_portfolios(plan, ws));
    one_model(plan, ws);
    benchmark::DoNotOptimize(plan.cumport[0][10]);
  }
}
BENCHMARK(WholePlan)->Arg(2)->Arg(5)->Arg(9);

// The set-up alone (both inversions included), from the client files' forms.
void PlanSetup(benchmark::State& state) {
  WorkingState ws = sample_returns(static_cast<int>(state.range(0)));
  statistics(ws);
  PlanState inputs;
  plan_inputs(ws, inputs);
  for (auto _ : state) {
    PlanState plan = inputs;
    benchmark::DoNotOptimize(qv::optimiser::plan_setup(plan));
  }
}
BENCHMARK(PlanSetup)->Arg(2)->Arg(5)->Arg(9);

}  // namespace
