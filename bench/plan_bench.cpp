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
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "optimiser/dependent_returns.h"
#include "optimiser/plan_sets.h"
#include "optimiser/plan_setup.h"
#include "plan_run.h"
#include "reference_plan.h"

namespace {

using qv::PlanState;
using qv::WorkingState;
using namespace qv::bench;

// The fastest repetition beside the mean and median: on a shared machine the
// other load only ever adds time.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Both the engine and the reference work in place on state that outlives the
// iterations, as the program works on its one working state: every figure is
// computed afresh in each iteration, and no copy of a whole state is timed.
// (Nothing the engine computes is read before it is written again, so each
// iteration gives the figures the agreement check compared.)
void WholePlan(benchmark::State& state) {
  WorkingState ws = sample_returns(static_cast<int>(state.range(0)));
  PlanState plan;
  ClientFilesInMemory files(ws);
  for (auto _ : state) {
    statistics(ws);
    plan_inputs(ws, plan, files);
    // The set-up with the dependent-returns check and the sets, as the plan
    // screen forms them.
    const auto& sets = qv::optimiser::plan_sets(plan, qv::optimiser::returns_rank(ws));
    if (sets.setup != qv::SetupOutcome::ok) {
      state.SkipWithError("the sample returns form no plan");
      break;
    }
    if (!sets.formed || qv::is_long_only(sets.sets_method)) {
      state.SkipWithError("the sample returns form no closed-form efficient sets");
      break;
    }
    benchmark::DoNotOptimize(qv::optimiser::compute_optimum_portfolios(plan, ws));
    one_model(plan, ws);
    benchmark::DoNotOptimize(plan.cumport[0][10]);
  }
}
BENCHMARK(WholePlan)->Arg(2)->Arg(5)->Arg(9)->ComputeStatistics("min", fastest);

void RefWholePlan(benchmark::State& state) {
  const ReferenceInputs in = reference_inputs(sample_returns(static_cast<int>(state.range(0))));
  PlanFigures out;
  for (auto _ : state) {
    reference_whole_plan(in, out);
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

// The agreement check, made as the program starts, before the benchmark
// library's main runs any benchmark.
const bool kEngineAgreesWithReference = [] {
  const Agreement agreement = engine_and_reference_agree(400);
  if (!agreement.first_difference.empty()) {
    std::fprintf(stderr, "the reference and the engine differ in %s\n", agreement.first_difference.c_str());
    std::exit(1);
  }
  std::printf("engine and reference agree bit for bit on %d plans\n", agreement.compared);
  return true;
}();

}  // namespace

