/*
 * Puts made-up returns through the engine one stage after another and sets the resulting figures
 * against the reference kernel's. The statistics are written into the WorkingState; the records
 * made from them carry the inputs into the PlanState as text; the sets, the optimum portfolios and
 * the model then build on that plan in this order. A comparison gives both sides the same raw
 * returns and model entries, and flattens the engine's two states into one PlanFigures. Arrays of
 * investments, periods and sets count from 1.
 */
#include "plan_run.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "clientfiles/client_files.h"
#include "clientfiles/record_text.h"
#include "model/fields.h"
#include "optimiser/model_portfolio.h"
#include "optimiser/dependent_returns.h"
#include "optimiser/plan_sets.h"
#include "reference_plan.h"
#include "stats/statistics.h"

namespace qv::bench {

namespace {

// Models for the comparison: with and without a money-market share (a share
// of 0, a negative one, all of it), blank and fractional entries, a premium
// of 0 and a negative one.
constexpr ModelEntries kModels[] = {kBenchmarkModel,
                                    {"0    ", "     ", "8    ", "8    "},
                                    {"33.3 ", "4.25 ", "-7.5 ", "6.1  "},
                                    {"100  ", "3    ", "15   ", "4    "},
                                    {"-5   ", "2    ", "10.05", "3.333"},
                                    {"     ", "     ", "     ", "     "}};

// Zero-mean series over the ten periods that are orthogonal to each other:
// cosines and sines of frequencies 1 to 4, and the alternating series.
double orthogonal_series(int k, int t) {
  const double pi = 3.14159265358979323846;
  // Frequency 5 needs its own scale: its cosine is +1 or -1 in each period, so the squares sum to
  // 10 x 0.9 = 9, which over the divisor 9 gives 1. At the lower frequencies the squares average
  // one half, so 1.8 x 5 = 9 does the same. The sine of frequency 5 is zero in every period, so
  // there is no tenth series.
  if (k == 9) return t % 2 == 0 ? std::sqrt(0.9) : -std::sqrt(0.9);
  const double angle = 2.0 * pi * ((k + 1) / 2) * t / 10.0;
  return std::sqrt(1.8) * (k % 2 == 1 ? std::cos(angle) : std::sin(angle));  // sample deviation 1
}

WorkingState named_state(int investments) {
  WorkingState ws;
  ws.vbls = static_cast<count_t>(investments);
  ws.obvs = 10;
  ws.wght = 9;
  std::memcpy(ws.namee, "AB  ", 5);
  for (int i = 1; i <= investments; ++i) {
    // Two digits, so investment 7 becomes "INV07"; the copy below includes the terminating null.
    const char name[] = {'I', 'N', 'V', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), '\0'};
    std::memcpy(ws.varnam[i], name, sizeof name);
  }
  return ws;
}

}  // namespace

ReferenceInputs reference_inputs(const WorkingState& returns, const ModelEntries& model) {
  ReferenceInputs in;
  in.n = returns.vbls;
  for (int t = 1; t <= 10; ++t) {
    in.sp[t] = returns.spdat[t];
    in.tbl[t] = returns.tbldat[t];
    for (int k = 1; k <= in.n; ++k) in.returns[k][t] = returns.anndat[k][t];
  }
  // atof stops at the trailing blanks and gives 0 for an entry that is all blanks.
  in.mm_share = std::atof(model.share);
  in.mm_return = std::atof(model.mm_return);
  in.sp_return = std::atof(model.sp_return);
  in.tbl_return = std::atof(model.tbl_return);
  return in;
}

namespace {

// Both sides start from zeroed figures and fill investments 1..n only, so the places beyond n
// agree.
void compare(const WorkingState& returns, const ModelEntries& model, const char* what, Agreement& agreement) {
  EngineRun run;
  if (!engine_whole_plan(returns, run, model)) {
    ++agreement.formed_no_plan;
    return;
  }
  ++agreement.compared;
  PlanFigures reference;
  reference_whole_plan(reference_inputs(returns, model), reference);
  const std::string differs = first_difference(figures_of(run), reference);
  // Only the first difference is kept, but later cases still run and are counted.
  if (differs.empty() || !agreement.first_difference.empty()) return;
  agreement.first_difference = differs + " (" + what + ", " + std::to_string(returns.vbls) + " investments)";
}

}  // namespace

WorkingState sample_returns(int investments) {
  WorkingState ws = named_state(investments);
  for (int t = 1; t <= 10; ++t) {
    // The S&P shares series 1 and 2 with the first two investments and is uncorrelated with the
    // others. Its variance is 0.01 + 0.0025 = 0.0125, so investment 1, with deviation 0.17, has a
    // beta of 0.17 x 0.10 / 0.0125 = 1.36.
    ws.spdat[t] = static_cast<float>(0.075 + 0.10 * orthogonal_series(1, t) + 0.05 * orthogonal_series(2, t));
    ws.tbldat[t] = static_cast<float>(0.045 + 0.005 * orthogonal_series(3, t));
    for (int k = 1; k <= investments; ++k)
      ws.anndat[k][t] = static_cast<float>(0.08 + 0.01 * k + (0.15 + 0.02 * k) * orthogonal_series(k, t));
  }
  return ws;
}

WorkingState random_returns(int investments, std::mt19937& rng) {
  std::uniform_int_distribution<int> hundredths(-4000, 6000);
  // A draw of 1234 stands for 12.34 percent and gives 0.1234; the range is -40 to 60 percent.
  // Treasury bills take a tenth of such a draw.
  auto fraction = [&] { return static_cast<float>(hundredths(rng) / 100.0 / 100.0); };
  WorkingState ws = named_state(investments);
  for (int t = 1; t <= 10; ++t) {
    ws.spdat[t] = fraction();
    ws.tbldat[t] = fraction() / 10.0f;
    for (int k = 1; k <= investments; ++k) ws.anndat[k][t] = fraction();
  }
  return ws;
}

ClientFilesInMemory::ClientFilesInMemory(const WorkingState& ws) {
  // The empty second line makes room for the record, which plan_inputs assigns by index rather
  // than appends.
  for (auto* file : {&names, &returns, &deviations, &covariances}) *file = {clientfiles::header(ws.namee), ""};
}

void statistics(WorkingState& ws) {
  stats::record_statistics(stats::statistics(stats::returns_of(ws)), ws);
}

// Needs the statistics already in ws, since the records are written from them. The plan receives
// the figures as read back from the text, not the floats in ws, so the rounding of the text is
// part of the computation.
void plan_inputs(const WorkingState& ws, PlanState& plan, ClientFilesInMemory& files, const ModelEntries& model) {
  using namespace clientfiles;
  files.names[1] = names_record(ws);
  files.returns[1] = returns_record(ws);
  files.deviations[1] = deviations_record(ws);
  files.covariances[1] = covariance_record(covariance_slot_texts(ws));
  apply_names_to_plan(files.names, plan);
  apply_numbers(files.returns, plan.data.retin);
  apply_numbers(files.deviations, plan.data.devin);
  apply_covariance_slots(files.covariances, plan.data.covar);
  copy_bounded(plan.mmport, model.share);
  copy_bounded(plan.mmpcnt, model.mm_return);
  copy_bounded(plan.sppcnt, model.sp_return);
  copy_bounded(plan.tblcnt, model.tbl_return);
}

// The model's portfolio returns go to row 0 of cumport, where figures_of reads them.
void one_model(PlanState& plan, const WorkingState& ws) {
  const optimiser::ModelReturns m = optimiser::model_portfolio(plan, ws);
  for (int i = 1; i <= plan.data.n; ++i) plan.xnewret[i] = m.xnewret[i];
  for (int k = 1; k <= 10; ++k) plan.cumport[0][k] = m.cumport[k];
}

bool engine_whole_plan(const WorkingState& returns, EngineRun& run, const ModelEntries& model) {
  // Works on a copy, so the caller's returns stay as they were for the reference's inputs.
  run.ws = returns;
  statistics(run.ws);
  run.plan = PlanState{};
  ClientFilesInMemory files(run.ws);
  plan_inputs(run.ws, run.plan, files, model);
  // The reference kernel models the closed form's sets only.
  const PlanSets& sets = optimiser::plan_sets(run.plan, optimiser::returns_rank(run.ws));
  // Long-only sets also count as false here, even though they were formed. The optimum portfolios
  // and the model are then not computed, so run must not be read as a whole plan.
  if (sets.setup != SetupOutcome::ok || !sets.formed || is_long_only(sets.sets_method)) return false;
  run.optimum = optimiser::compute_optimum_portfolios(run.plan, run.ws);
  one_model(run.plan, run.ws);
  return true;
}

PlanFigures figures_of(const EngineRun& run) {
  PlanFigures f;
  const int n = run.plan.data.n;
  const WorkingState& ws = run.ws;
  const PlanState& plan = run.plan;
  f.spavg = ws.spavg, f.spvar = ws.spvar, f.tblavg = ws.tblavg, f.tblvar = ws.tblvar, f.riskprem = ws.riskprem;
  for (int i = 1; i <= n; ++i) {
    f.avgdat[i] = ws.avgdat[i], f.beta[i] = ws.beta[i], f.alpha[i] = ws.alpha[i];
    for (int j = 1; j <= n; ++j) f.covdat[i][j] = ws.covdat[i][j], f.cordat[i][j] = ws.cordat[i][j];
    // These are the plan's inputs as they stand after the set-up, so this must follow the whole
    // run.
    f.retin[i] = plan.data.retin[i], f.devin[i] = plan.data.devin[i];
    f.c[i][1] = plan.solution.c[i][1], f.c[i][2] = plan.solution.c[i][2];
    f.xnewret[i] = plan.xnewret[i];
  }
  for (int k = 1; k <= 10; ++k) {
    f.retrisk[k] = plan.solution.sets.retrisk[k];
    f.set_return[k] = plan.solution.sets.shown_return[k], f.set_risk[k] = plan.solution.sets.shown_risk[k];
    f.opt_return[k] = run.optimum.shown_return[k], f.opt_risk[k] = run.optimum.shown_risk[k];
    f.opt_rr[k] = run.optimum.shown_rr[k];
    f.devport[k] = plan.solution.devport[k], f.porbeta[k] = plan.solution.porbeta[k];
    for (int i = 1; i <= n; ++i) f.optport[i][k] = plan.solution.sets.optport[i][k];
    f.cumport[k] = plan.cumport[0][k];
  }
  f.sp_rr = run.optimum.sp_rr;
  return f;
}

Agreement engine_and_reference_agree(int rounds) {
  Agreement agreement;
  for (int n : {2, 5, 9}) compare(sample_returns(n), kBenchmarkModel, "benchmark returns", agreement);
  // The fixed seed repeats the same returns from run to run, and the one generator advances
  // through all the cases.
  std::mt19937 rng(20240611);
  for (int round = 0; round < rounds; ++round) {
    // One model serves all eight sizes of a round: round 7 takes entry 1. Fewer than six rounds
    // leave some models untried. In all, compared and formed_no_plan add up to 3 + 8 x rounds, or
    // 3,203 for 400 rounds.
    const ModelEntries& model = kModels[static_cast<std::size_t>(round) % std::size(kModels)];
    for (int n = 2; n <= 9; ++n) compare(random_returns(n, rng), model, "random returns", agreement);
  }
  return agreement;
}

}  // namespace qv::bench
