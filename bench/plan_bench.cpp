// The computation of one full plan for 2, 5 and 9 investments: statistics,
// the client files' texts and their reading back, the set-up with both
// inversions, the ten efficient sets, the ten optimum portfolios and one
// model (WholePlan); the set-up alone (PlanSetup); and the reference kernel
// of the same arithmetic (RefWholePlan). Screens are left out and the client
// files stay in memory, so the timing is the computation's alone.
//
// Before timing, the engine and the reference must give the same figures bit
// for bit on the benchmark's returns and on many random ones; otherwise the
// program stops with status 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "clientfiles/client_files.h"
#include "clientfiles/record_parsing.h"
#include "clientfiles/record_text.h"
#include "model/dos_lines.h"
#include "model/fields.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/efficient_sets.h"
#include "optimiser/model_portfolio.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_setup.h"
#include "plan_figures.h"
#include "reference_plan.h"
#include "stats/statistics.h"

namespace {

using qv::PlanState;
using qv::WorkingState;
using qv::bench::PlanFigures;

// The model of the run: 20 % in the money market at 4 %, the S&P at 12 %
// and Treasury bills at 5 %.
const char* const kMoneyMarketShare = "20   ";
const char* const kMoneyMarketReturn = "4    ";
const char* const kSpReturn = "12   ";
const char* const kTblReturn = "5    ";

// Zero-mean series over the ten periods that are orthogonal to each other:
// cosines and sines of frequencies 1 to 4, and the alternating series.
double orthogonal_series(int k, int t) {
  const double pi = 3.14159265358979323846;
  if (k == 9) return t % 2 == 0 ? std::sqrt(0.9) : -std::sqrt(0.9);
  const double angle = 2.0 * pi * ((k + 1) / 2) * t / 10.0;
  return std::sqrt(1.8) * (k % 2 == 1 ? std::cos(angle) : std::sin(angle));  // sample deviation 1
}

void name_investments(WorkingState& ws) {
  std::memcpy(ws.namee, "AB  ", 5);
  for (int i = 1; i <= ws.vbls; ++i) {
    const char name[] = {'I', 'N', 'V', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), '\0'};
    std::memcpy(ws.varnam[i], name, sizeof name);
  }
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
  name_investments(ws);
  return ws;
}

// Returns in percent with two decimals, as a return data file holds them,
// for the agreement check.
WorkingState random_returns(int investments, std::mt19937& rng) {
  std::uniform_int_distribution<int> hundredths(-4000, 6000);
  auto fraction = [&] { return static_cast<float>(hundredths(rng) / 100.0 / 100.0); };
  WorkingState ws;
  ws.vbls = static_cast<qv::count_t>(investments);
  ws.obvs = 10;
  ws.wght = 9;
  for (int t = 1; t <= 10; ++t) {
    ws.spdat[t] = fraction();
    ws.tbldat[t] = fraction() / 10.0f;
    for (int k = 1; k <= investments; ++k) ws.anndat[k][t] = fraction();
  }
  name_investments(ws);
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

// The four client files held in memory as the readers find them: the header
// line, then the record, which each run writes afresh.
struct ClientFilesInMemory {
  explicit ClientFilesInMemory(const WorkingState& ws) {
    for (auto* file : {&names, &returns, &deviations, &covariances}) *file = {qv::clientfiles::header(ws.namee), ""};
  }
  qv::clientfiles::Lines names, returns, deviations, covariances;
};

// The plan's inputs through the client files' own texts and readers: the
// writers' records, read back as the optimiser reads them.
void plan_inputs(const WorkingState& ws, PlanState& plan, ClientFilesInMemory& files) {
  using namespace qv::clientfiles;
  files.names[1] = names_record(ws);
  files.returns[1] = returns_record(ws);
  files.deviations[1] = deviations_record(ws);
  files.covariances[1] = covariance_record(covariance_slot_texts(ws));
  apply_names_to_plan(files.names, plan);
  apply_numbers(files.returns, plan.retin);
  apply_numbers(files.deviations, plan.devin);
  apply_covariance_slots(files.covariances, plan.covar);
  qv::copy_bounded(plan.mmport, kMoneyMarketShare);
  qv::copy_bounded(plan.mmpcnt, kMoneyMarketReturn);
  qv::copy_bounded(plan.sppcnt, kSpReturn);
  qv::copy_bounded(plan.tblcnt, kTblReturn);
}

void one_model(PlanState& plan, WorkingState& ws) {
  qv::optimiser::begin_model(plan, ws);
  for (int i = 1; i <= plan.n; ++i) qv::optimiser::model_expected_return(plan, ws, i);
  qv::optimiser::model_portfolio_returns(plan);
  qv::optimiser::end_model(plan, ws);
}

struct EngineRun {
  WorkingState ws;
  PlanState plan;
  qv::optimiser::EfficientSets sets;
  qv::optimiser::OptimumPortfolios optimum;
};

// The whole computation; false when the returns form no plan.
bool engine_whole_plan(const WorkingState& returns, EngineRun& run) {
  run.ws = returns;
  statistics(run.ws);
  run.plan = PlanState{};
  ClientFilesInMemory files(run.ws);
  plan_inputs(run.ws, run.plan, files);
  if (qv::optimiser::plan_setup(run.plan) != qv::optimiser::SetupOutcome::ok) return false;
  run.sets = qv::optimiser::compute_efficient_sets(run.plan);
  if (!run.sets.formed) return false;
  run.optimum = qv::optimiser::compute_optimum_portfolios(run.plan, run.ws);
  one_model(run.plan, run.ws);
  return true;
}

PlanFigures figures_of(const EngineRun& run) {
  PlanFigures f;
  const int n = run.plan.n;
  const WorkingState& ws = run.ws;
  const PlanState& plan = run.plan;
  f.spavg = ws.spavg, f.spvar = ws.spvar, f.tblavg = ws.tblavg, f.tblvar = ws.tblvar, f.riskprem = ws.riskprem;
  for (int i = 1; i <= n; ++i) {
    f.avgdat[i] = ws.avgdat[i], f.beta[i] = ws.beta[i], f.alpha[i] = ws.alpha[i];
    for (int j = 1; j <= n; ++j) f.covdat[i][j] = ws.covdat[i][j], f.cordat[i][j] = ws.cordat[i][j];
    f.retin[i] = plan.retin[i], f.devin[i] = plan.devin[i];
    f.c[i][1] = plan.c[i][1], f.c[i][2] = plan.c[i][2];
    f.xnewret[i] = plan.xnewret[i];
  }
  for (int k = 1; k <= 10; ++k) {
    f.retrisk[k] = plan.retrisk[k];
    f.set_return[k] = run.sets.shown_return[k], f.set_risk[k] = run.sets.shown_risk[k];
    f.opt_return[k] = run.optimum.shown_return[k], f.opt_risk[k] = run.optimum.shown_risk[k];
    f.opt_rr[k] = run.optimum.shown_rr[k];
    f.devport[k] = plan.devport[k], f.porbeta[k] = plan.porbeta[k];
    for (int i = 1; i <= n; ++i) f.optport[i][k] = plan.optport[i][k];
    f.cumport[k] = plan.cumport[0][k];
  }
  f.sp_rr = run.optimum.sp_rr;
  return f;
}

qv::bench::ReferenceInputs reference_inputs(const WorkingState& returns) {
  qv::bench::ReferenceInputs in;
  in.n = returns.vbls;
  for (int t = 1; t <= 10; ++t) {
    in.sp[t] = returns.spdat[t];
    in.tbl[t] = returns.tbldat[t];
    for (int k = 1; k <= in.n; ++k) in.returns[k][t] = returns.anndat[k][t];
  }
  in.mm_share = std::atof(kMoneyMarketShare);
  in.mm_return = std::atof(kMoneyMarketReturn);
  in.sp_return = std::atof(kSpReturn);
  in.tbl_return = std::atof(kTblReturn);
  return in;
}

// Whether the engine and the reference agree on these returns; returns that
// form no plan are passed over (the reference does not model the refusals).
bool agree(const WorkingState& returns, const char* what) {
  EngineRun run;
  if (!engine_whole_plan(returns, run)) return true;
  PlanFigures reference;
  qv::bench::reference_whole_plan(reference_inputs(returns), reference);
  const std::string differs = qv::bench::first_difference(figures_of(run), reference);
  if (differs.empty()) return true;
  std::fprintf(stderr, "the reference and the engine differ in %s (%s, %d investments)\n", differs.c_str(), what,
               returns.vbls);
  return false;
}

bool engine_and_reference_agree() {
  bool all = true;
  for (int n : {2, 5, 9}) all = agree(sample_returns(n), "benchmark returns") && all;
  std::mt19937 rng(20240611);
  for (int round = 0; round < 400; ++round)
    for (int n = 2; n <= 9; ++n) all = agree(random_returns(n, rng), "random returns") && all;
  return all;
}

// The fastest repetition beside the mean and median: on a shared machine the
// other load only ever adds time.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Both the engine and the reference work in place on state that outlives the
// iterations, as the program works on its one working state: every figure is
// computed afresh in each iteration, and no copy of a whole state is timed.
// (Nothing the engine computes is read before it is written again, so each
// iteration gives the figures agree() checked.)
void WholePlan(benchmark::State& state) {
  WorkingState ws = sample_returns(static_cast<int>(state.range(0)));
  PlanState plan;
  ClientFilesInMemory files(ws);
  for (auto _ : state) {
    statistics(ws);
    plan_inputs(ws, plan, files);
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
BENCHMARK(WholePlan)->Arg(2)->Arg(5)->Arg(9)->ComputeStatistics("min", fastest);

void RefWholePlan(benchmark::State& state) {
  const qv::bench::ReferenceInputs in = reference_inputs(sample_returns(static_cast<int>(state.range(0))));
  PlanFigures out;
  for (auto _ : state) {
    qv::bench::reference_whole_plan(in, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(RefWholePlan)->Arg(2)->Arg(5)->Arg(9)->ComputeStatistics("min", fastest);

// The set-up alone (both inversions included), from the client files' forms.
void PlanSetup(benchmark::State& state) {
  WorkingState ws = sample_returns(static_cast<int>(state.range(0)));
  statistics(ws);
  PlanState plan;
  ClientFilesInMemory files(ws);
  plan_inputs(ws, plan, files);
  // The set-up leaves its inputs in the forms it reads them in, so running it
  // again on the same plan repeats the same work.
  for (auto _ : state) benchmark::DoNotOptimize(qv::optimiser::plan_setup(plan));
}
BENCHMARK(PlanSetup)->Arg(2)->Arg(5)->Arg(9)->ComputeStatistics("min", fastest);

}  // namespace

int main(int argc, char** argv) {
  if (!engine_and_reference_agree()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
