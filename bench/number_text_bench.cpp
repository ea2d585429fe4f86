// The client files' number text, one figure at a time: a "%7.3f" figure
// written (to_chars with the width's padding, beside snprintf of the same
// format) and read back (from_chars inside atof's rules). A plan of 9
// investments writes about 130 such figures and reads about as many: the
// records, the covariance slots' forms and the plan's three-decimal inputs.
// That is most of the time WholePlan takes beyond the reference kernel,
// which rounds those figures as numbers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model/decimal_reading.h"
#include "model/fixed_text.h"

namespace {

// Means, deviations and covariances of the sizes the client files hold.
std::vector<double> figures() {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<double> values(1024);
  for (double& v : values) v = static_cast<float>(unit(rng) * 40.0);
  return values;
}

void WriteFigure(benchmark::State& state) {
  const std::vector<double> values = figures();
  std::string text;
  std::size_t k = 0;
  for (auto _ : state) {
    text.clear();
    qv::append_fixed(text, values[k++ % values.size()], 7, 3);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(WriteFigure);

void WriteFigureSnprintf(benchmark::State& state) {
  const std::vector<double> values = figures();
  char text[64];
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%7.3f", values[k++ % values.size()]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(WriteFigureSnprintf);

void ReadFigure(benchmark::State& state) {
  std::vector<std::string> texts;
  for (double v : figures()) texts.push_back(qv::fixed_text(v, 7, 3));
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qv::decimal_text_value(texts[k++ % texts.size()]));
}
BENCHMARK(ReadFigure);

}  // namespace
