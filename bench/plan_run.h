// One whole plan computed by the engine as the program computes it, on
// returns made up for the purpose: statistics, the client files' records
// written and read back in memory, the set-up with both inversions, the ten
// efficient sets, the ten optimum portfolios and one model. The benchmark
// times it; the benchmark and a unit test hold it to the reference kernel.
#pragma once

#include <random>
#include <string>

#include "clientfiles/record_parsing.h"
#include "model/plan_state.h"
#include "model/working_state.h"
#include "optimiser/optimum_portfolios.h"
#include "plan_figures.h"

namespace qv::bench {

// Ten periods of uncorrelated returns whose means and spreads grow together,
// so that every investment is held on part of the frontier.
WorkingState sample_returns(int investments);
// Random returns in percent with two decimals, as a return data file holds
// them.
WorkingState random_returns(int investments, std::mt19937& rng);

// The four client files held in memory as the readers find them: the header
// line, then the record, which each run writes afresh.
struct ClientFilesInMemory {
  explicit ClientFilesInMemory(const WorkingState& ws);
  clientfiles::Lines names, returns, deviations, covariances;
};

// A model's four entries as typed: money-market share and return, S&P and
// Treasury-bill returns, in percent.
struct ModelEntries {
  const char* share;
  const char* mm_return;
  const char* sp_return;
  const char* tbl_return;
};
// The benchmark's model: 20 % in the money market at 4 %, the S&P at 12 %
// and Treasury bills at 5 %.
inline constexpr ModelEntries kBenchmarkModel = {"20   ", "4    ", "12   ", "5    "};

void statistics(WorkingState& ws);
// The plan's inputs through the client files' own texts and readers: the
// writers' records, read back as the optimiser reads them; and the model's
// entries.
void plan_inputs(const WorkingState& ws, PlanState& plan, ClientFilesInMemory& files,
                 const ModelEntries& model = kBenchmarkModel);
void one_model(PlanState& plan, const WorkingState& ws);

struct EngineRun {
  WorkingState ws;
  PlanState plan;
  optimiser::OptimumPortfolios optimum;
};
// The whole computation from fresh state; false when the returns form no plan.
bool engine_whole_plan(const WorkingState& returns, EngineRun& run, const ModelEntries& model = kBenchmarkModel);
PlanFigures figures_of(const EngineRun& run);

struct ReferenceInputs;
// The same returns and model entries for the reference kernel, the entries
// read with atof.
ReferenceInputs reference_inputs(const WorkingState& returns, const ModelEntries& model = kBenchmarkModel);

// How the engine and the reference compared on the benchmark's returns and
// on `rounds` rounds of random returns for 2 to 9 investments, each round
// with the next of a few models.
struct Agreement {
  int compared = 0;
  int formed_no_plan = 0;  // passed over: the reference does not model the refusals
  std::string first_difference;  // "figure (what, n investments)", empty when they agree
};
Agreement engine_and_reference_agree(int rounds);

}  // namespace qv::bench
