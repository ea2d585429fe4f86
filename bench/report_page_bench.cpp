// The report page of a full run of the shipped sample data (four
// investments, a mix, two models and the run's seven captured screens),
// built in memory: what the page costs a run beside the computation.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "report/report_page.h"
#include "support/report_sample.h"

namespace {

std::string sample_capture() {
  std::ifstream in(QUORVANT_SAMPLE_CAPTURE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReportPage(benchmark::State& state) {
  const qv::report::RunReport run = qv::testing::sample_run_report(sample_capture());
  if (run.screens.empty()) {
    state.SkipWithError("the sample capture file could not be read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(qv::report::build_report_page(run));
}
BENCHMARK(ReportPage);

}  // namespace
