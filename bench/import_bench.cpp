// The CSV import of twenty years of daily prices: 5,000 rows by 30 columns
// (a date and 29 series), newest first as a broker's download has them,
// parsed (every line's end found in one pass over the text), ordered by its
// dates and turned into ten periods in memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "import/return_import.h"

namespace {

constexpr int kRows = 5000;
constexpr int kSeries = 29;

std::string daily_prices() {
  std::mt19937 gen(1948);
  std::uniform_real_distribution<double> step(-0.02, 0.021);
  std::string csv = "Date,S&P,TBL";
  for (int s = 3; s <= kSeries; ++s) csv += ",F" + std::to_string(s);
  csv += "\r\n";
  double prices[kSeries];
  for (double& p : prices) p = 100;
  for (int r = 0; r < kRows; ++r) {
    // Trading days counted back from 2024-12-31, 250 to a year, each a
    // day of the calendar, so the import reads them as dates that fall.
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2024} / 12 / 31} -
                                          std::chrono::days{r * 365 / 250}};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    csv += date;
    for (double& p : prices) {
      p *= 1 + step(gen);
      char cell[32];
      std::snprintf(cell, sizeof cell, ",%.4f", p);
      csv += cell;
    }
    csv += "\r\n";
  }
  return csv;
}

void ImportDailyPrices(benchmark::State& state) {
  const std::string csv = daily_prices();
  qv::import::ImportSettings settings;
  settings.file = "prices.csv";
  settings.kind = qv::import::FigureKind::prices;
  settings.per = static_cast<int>(state.range(0));
  // The rows must be turned round by their dates, as a broker's are, or
  // this would time another import than the one it stands for.
  if (!qv::import::import_returns(csv, settings).labels_are_dates) {
    state.SkipWithError("the labels are not read as dates");
    return;
  }
  for (auto _ : state) {
    qv::import::ImportedData data = qv::import::import_returns(csv, settings);
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(csv.size()));
}
// One day a period, and about a quarter (60 trading days) a period.
BENCHMARK(ImportDailyPrices)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
