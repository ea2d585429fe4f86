// Whole runs in-process on the sample data with every plan's sets from the
// long-only frontier, as `quorvant --long-only` runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

// The figure of `width` characters at column x of a line.
double figure(const std::string& line, int x, int width) {
  return std::stod(line.substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(width)));
}

TEST(LongOnlyRun, TheOptionGivesTheLongOnlySetsAndSaysSo) {
  ScratchDir dir;
  std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ");
  ProgramRun r;
  r.long_only = true;
  // Code, three names, the statistics screens, the sets, the portfolios, no
  // money market, one model, the end.
  r.keys.type("LO\r3\rGOVT\rCORP\rSMALLn    \r\r\r\r\r\r\r\rn ");
  r.run();
  ASSERT_EQ(r.status, 0);

  const int table = r.find("AVG. RETURN");
  ASSERT_GE(table, 0);
  double highest_mean = -1e9;
  for (int k = 1; k <= 3; ++k) highest_mean = std::max(highest_mean, figure(r.line(table, 8 + k), 15, 8));

  const int sets = r.find("PORTFOLIO'S EFFICIENT SETS");
  ASSERT_GE(sets, 0);
  EXPECT_EQ(r.line(sets, 20).substr(16, 25), "LONG-ONLY EFFICIENT SETS ");
  // Evenly spaced returns up to the highest mean on offer, as the plan holds
  // it: a fraction with three decimals in the client files.
  highest_mean = std::round(highest_mean * 10.0) / 10.0;
  const double first = figure(r.line(sets, 8), 25, 6), last = figure(r.line(sets, 17), 25, 6);
  EXPECT_NEAR(last, highest_mean, 0.006);
  for (int k = 1; k <= 10; ++k)
    EXPECT_NEAR(figure(r.line(sets, 7 + k), 25, 6), first + (k - 1) * (last - first) / 9.0, 0.011) << k;

  const int portfolios = r.find("OPTIMUM PORTFOLIOS");
  ASSERT_GE(portfolios, 0);
  EXPECT_EQ(r.line(portfolios, 1).substr(62, 9), "LONG-ONLY");
  for (int k = 1; k <= 10; ++k) {
    double sum = 0;
    for (int i = 1; i <= 3; ++i) {
      const double w = figure(r.line(portfolios, 11 + i), 7 * k, 6);
      EXPECT_GE(w, 0.0) << "set " << k << " investment " << i;
      sum += w;
    }
    EXPECT_NEAR(sum, 100.0, 0.02) << k;
    EXPECT_EQ(r.line(portfolios, 3).substr(static_cast<std::size_t>(7 * k - 1), 6),
              r.line(sets, 7 + k).substr(25, 5) + "%")
        << "the screens agree on set " << k;
  }
}

}  // namespace
}  // namespace qv::testing
