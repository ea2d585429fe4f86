// Linearly dependent returns are found in the statistics before the client
// files round them: the smallest pivot of the correlation matrix's LDL'
// factorisation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/dos_lines.h"
#include "optimiser/dependent_returns.h"
#include "optimiser/plan_setup.h"
#include "stats/return_data.h"
#include "stats/statistics.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::optimiser {
namespace {

// Covariances (after the division) of investments whose standard deviations
// are sd[i] and whose correlations are rho(i, j).
template <class Rho>
WorkingState with_covariances(const std::vector<double>& sd, Rho rho) {
  WorkingState ws;
  ws.vbls = static_cast<count_t>(sd.size());
  for (int i = 1; i <= ws.vbls; ++i)
    for (int j = 1; j <= ws.vbls; ++j) {
      const double r = i == j ? 1.0 : rho(std::min(i, j), std::max(i, j));
      ws.covdat[i][j] = static_cast<float>(r * sd[static_cast<std::size_t>(i - 1)] * sd[static_cast<std::size_t>(j - 1)]);
    }
  return ws;
}

// The statistics of the named series of a return data text, as the run
// computes them up to the division by wght.
WorkingState statistics_of(const std::string& dataz, const std::vector<std::string>& names) {
  WorkingState ws;
  ws.vbls = static_cast<count_t>(names.size());
  ws.obvs = kPeriods;
  for (std::size_t k = 0; k < names.size(); ++k)
    std::snprintf(ws.tmnam[k + 1], sizeof ws.tmnam[0], "%-5.5s", names[k].c_str());
  stats::subdisk(stats::take_return_records(split_dos_text(dataz)), ws);
  stats::record_statistics(stats::statistics(stats::returns_of(ws)), ws);
  return ws;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string shipped_sample() { return file_text(testing::source_dir() / "data" / "DATAZ"); }

// The names of a return data text's series, in file order.
std::vector<std::string> series_names(const std::string& dataz) {
  std::vector<std::string> names;
  const auto lines = split_dos_text(dataz);
  for (std::size_t r = 1; r < lines.size(); ++r) names.push_back(lines[r].substr(0, 5));
  return names;
}

// Two investments: the pivots are 1 and 1 - rho^2.
TEST(DependentReturns, TwoInvestmentsGiveOneLessTheSquaredCorrelation) {
  for (double rho : {0.0, 0.3, -0.6, 0.99}) {
    const WorkingState ws = with_covariances({0.2, 0.3}, [&](int, int) { return rho; });
    EXPECT_NEAR(smallest_correlation_pivot(ws), 1.0 - rho * rho, 1e-6) << rho;
  }
}

// Three investments with one correlation rho throughout: the pivots are 1,
// 1 - rho^2 and (1 - rho)(1 + 2 rho) / (1 + rho), worked out by hand.
TEST(DependentReturns, ThreeEquicorrelatedInvestmentsMatchTheHandWorkedPivots) {
  for (double rho : {0.5, 0.9, -0.4, 0.2}) {
    const WorkingState ws = with_covariances({0.15, 0.2, 0.25}, [&](int, int) { return rho; });
    const double second = 1.0 - rho * rho;
    const double third = (1.0 - rho) * (1.0 + 2.0 * rho) / (1.0 + rho);
    EXPECT_NEAR(smallest_correlation_pivot(ws), std::min(second, third), 1e-6) << rho;
  }
  // rho = -1/2 makes the three sum to a constant: singular.
  const WorkingState singular = with_covariances({0.15, 0.15, 0.15}, [](int, int) { return -0.5; });
  EXPECT_LT(smallest_correlation_pivot(singular), kSmallestSeparablePivot);
  EXPECT_EQ(returns_rank(singular), ReturnsRank::deficient);
}

TEST(DependentReturns, ASeriesThatNeverChangesOrAFigureThatIsNotANumberIsDeficient) {
  WorkingState flat = with_covariances({0.2, 0.3, 0.1}, [](int, int) { return 0.2; });
  flat.covdat[2][2] = 0.0f;
  EXPECT_EQ(smallest_correlation_pivot(flat), 0.0);
  EXPECT_EQ(returns_rank(flat), ReturnsRank::deficient);

  WorkingState nan = with_covariances({0.2, 0.3, 0.1}, [](int, int) { return 0.2; });
  nan.covdat[1][3] = nan.covdat[3][1] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(returns_rank(nan), ReturnsRank::deficient);
}

TEST(DependentReturns, FewerThanTwoInvestmentsHaveNothingToSeparate) {
  WorkingState ws;
  EXPECT_EQ(smallest_correlation_pivot(ws), 1.0);
  EXPECT_EQ(returns_rank(ws), ReturnsRank::full);
}

// The faults as the run meets them: the same series twice, and a series that
// is the sum of two others, through the statistics of the shipped data.
TEST(DependentReturns, ACopyOrAnExactMixOfTheSampleSeriesIsDeficient) {
  const std::string sample = shipped_sample();
  const WorkingState copy = statistics_of(sample, {"GOVT", "CORP", "GOVT"});
  EXPECT_LT(smallest_correlation_pivot(copy), 1e-6);
  EXPECT_EQ(returns_rank(copy), ReturnsRank::deficient);

  // GOVT + CORP, period by period, written as the file's own figures are.
  std::string with_mix = sample;
  with_mix.replace(0, 1, "7");
  with_mix += "MIX  |7.54|9.76|2.18|-6.62|4.68|7.05|12.58|-0.81|-12.4|16.17|0|\r\n";
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"GOVT", "CORP", "MIX"}, {"MIX", "SMALL", "GOVT", "CORP"}, {"CORP", "MIX", "GOVT"}}) {
    const WorkingState mixed = statistics_of(with_mix, names);
    const double pivot = smallest_correlation_pivot(mixed);
    EXPECT_LT(pivot, 1e-6) << names[0] << " first";
    EXPECT_EQ(returns_rank(mixed), ReturnsRank::deficient) << names[0] << " first";
  }
}

// The smallest pivot over every choice of the data's series as investments:
// every subset, with each of its members put last in turn (the last pivot is
// the part of that member the others leave unexplained, so this covers every
// order of every choice).
double smallest_over_every_choice(const std::string& dataz, const std::vector<std::string>& all) {
  const int count = static_cast<int>(all.size());
  double smallest = 1.0;
  for (unsigned subset = 0; subset < (1u << count); ++subset) {
    std::vector<std::string> chosen;
    for (int k = 0; k < count; ++k)
      if (subset & (1u << k)) chosen.push_back(all[static_cast<std::size_t>(k)]);
    if (chosen.size() < 2) continue;
    for (std::size_t last = 0; last < chosen.size(); ++last) {
      std::vector<std::string> order = chosen;
      std::swap(order[last], order.back());
      smallest = std::min(smallest, smallest_correlation_pivot(statistics_of(dataz, order)));
    }
  }
  return smallest;
}

TEST(DependentReturns, EveryChoiceOfTheSampleSeriesStaysFarAboveTheLimit) {
  // All six shipped series, the index series and the CPI included.
  const std::string sample = shipped_sample();
  const double shipped = smallest_over_every_choice(sample, series_names(sample));
  EXPECT_GT(shipped, 100 * kSmallestSeparablePivot) << shipped;
  // The seven investments of the golden runs' return data. (Its S&P series
  // is built from ECHO, GOLF and INDIA, so it is rightly no investment.)
  const double golden = smallest_over_every_choice(testing::fixture("DATAZ_plan"),
                                                   {"ECHO ", "FOXTR", "GOLF ", "HOTEL", "INDIA", "JULIE", "KILO "});
  EXPECT_GT(golden, 100 * kSmallestSeparablePivot) << golden;
  const double sp_built = smallest_correlation_pivot(statistics_of(testing::fixture("DATAZ_plan"), {"ECHO ", "GOLF ", "INDIA", "S&P  "}));
  EXPECT_LT(sp_built, kSmallestSeparablePivot) << sp_built;
}

TEST(DependentReturns, ADeficientRankEndsTheSetUpBeforeTheInversion) {
  PlanState plan;
  plan.data.n = 3;
  for (int i = 1; i <= 3; ++i) {
    plan.data.retin[i] = 0.1f * static_cast<float>(i);
    plan.data.devin[i] = 0.2f;
  }
  ASSERT_EQ(plan_setup(plan, ReturnsRank::deficient), SetupOutcome::returns_dependent);
  // The first inversion's products are the first thing it leaves in c.
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(plan.solution.c[i][k], 0.0f) << "V inverted: c at " << i << "," << k;
  EXPECT_STREQ(setup_failure_reason(SetupOutcome::returns_dependent),
               "THE INVESTMENTS' RETURNS ARE TOO ALIKE TO SEPARATE THEM");

  // Ten investments over ten periods keep their own, more telling reason.
  PlanState ten;
  ten.data.n = 10;
  for (int i = 1; i <= 10; ++i) ten.data.devin[i] = 0.2f;
  EXPECT_EQ(plan_setup(ten, ReturnsRank::deficient), SetupOutcome::too_few_periods);
}

// The whole run on the shipped data with GOVT's series twice, once under
// a name of its own (a name cannot be chosen twice): the statistics are
// shown, the client files written, and then no plan, only why.
TEST(DependentReturns, ARunWithOneSeriesTwiceEndsWithoutAPlan) {
  testing::ScratchDir dir;
  std::string data = shipped_sample();
  const std::size_t govt = data.find("GOVT |");
  ASSERT_NE(govt, std::string::npos);
  const std::string copy = "BONDS" + data.substr(govt + 5, data.find('\n', govt) + 1 - govt - 5);
  data.replace(0, 1, "7");  // one record more
  data += copy;
  dir.write("DATAZ", data);
  testing::ProgramRun r;
  r.keys.type("AB\r3\rGOVT\rCORP\rBONDSn   ").type(" ");
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.keys.pending(), 0u);
  const int told = r.find("NO OPTIMUM PORTFOLIOS CAN BE FORMED");
  ASSERT_GE(told, 0);
  EXPECT_NE(r.line(told, 12).find("THE INVESTMENTS' RETURNS ARE TOO ALIKE TO SEPARATE THEM"), std::string::npos);
  EXPECT_EQ(r.find("PORTFOLIO'S EFFICIENT SETS"), -1);
  EXPECT_TRUE(dir.exists("AB  4")) << "the statistics are stored all the same";
  // The record of the run ends with why: the three statistics screens, then this one.
  const std::string dump = dir.read("alocdump");
  ASSERT_EQ(dump.size(), 4u * 24u * 82u);
  EXPECT_NE(dump.substr(3 * 24 * 82).find("THE INVESTMENTS' RETURNS ARE TOO ALIKE TO SEPARATE THEM"), std::string::npos);
}

}  // namespace
}  // namespace qv::optimiser
