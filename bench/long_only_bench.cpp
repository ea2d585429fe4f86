// The long-only frontier and its ten sets for 2, 5 and 9 investments, from
// the means and sample covariances (divisor 9) of ten periods of returns, the
// figures the plan works from; and the frontier within limits on each weight
// for 5 and 9 of them.
#include <benchmark/benchmark.h>

#include <random>

#include "optimiser/critical_line.h"
#include "optimiser/frontier_sets.h"

namespace {

using qv::AssetMatrix;
using qv::AssetVector;
using qv::kMaxFrontierAssets;

struct Figures {
  AssetMatrix cov{};
  AssetVector mean{};
};

// Ten periods of made-up returns whose mean and spread grow together from
// one investment to the next, as stocks and bonds do, so that the frontier
// turns at several corners.
Figures sample_figures(int n) {
  std::mt19937 gen(1957);
  double returns[kMaxFrontierAssets + 1][10] = {};
  Figures f;
  for (int i = 1; i <= n; ++i)
    for (int t = 0; t < 10; ++t) {
      const double shock = (static_cast<double>(gen()) + 0.5) / 4294967296.0 - 0.5;
      returns[i][t] = 0.03 + 0.01 * i + (0.05 + 0.04 * i) * shock;
      f.mean[i] += returns[i][t] / 10.0;
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int t = 0; t < 10; ++t) f.cov[i][j] += (returns[i][t] - f.mean[i]) * (returns[j][t] - f.mean[j]) / 9.0;
  return f;
}

void LongOnly(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Figures figures = sample_figures(n);
  const auto frontier = qv::optimiser::long_only_frontier(n, figures.cov, figures.mean);
  if (!frontier.formed()) {
    state.SkipWithError("the sample figures form no frontier");
    return;
  }
  state.counters["corners"] = frontier.corners;
  for (auto _ : state) {
    const auto sets = qv::optimiser::frontier_sets(qv::optimiser::long_only_frontier(n, figures.cov, figures.mean));
    benchmark::DoNotOptimize(sets.w[5][1]);
  }
}
BENCHMARK(LongOnly)->Arg(2)->Arg(5)->Arg(9);

// The same figures within a client's limits: at least 2% and at most 25% in
// each investment, one of them fixed at 10%, so that weights meet both limits
// along the frontier.
void WithinLimits(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Figures figures = sample_figures(n);
  AssetVector lower{};
  AssetVector upper{};
  for (int i = 1; i <= n; ++i) {
    lower[i] = 0.02;
    upper[i] = 0.25;
  }
  lower[1] = upper[1] = 0.10;
  const auto frontier = qv::optimiser::frontier_within_limits(n, figures.cov, figures.mean, {lower, upper});
  if (!frontier.formed()) {
    state.SkipWithError("the sample figures form no frontier within the limits");
    return;
  }
  state.counters["corners"] = frontier.corners;
  for (auto _ : state) {
    const auto sets = qv::optimiser::sets_within_limits(
        qv::optimiser::frontier_within_limits(n, figures.cov, figures.mean, {lower, upper}));
    benchmark::DoNotOptimize(sets.sets.w[5][1]);
  }
}
BENCHMARK(WithinLimits)->Arg(5)->Arg(9);

}  // namespace
