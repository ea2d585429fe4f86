#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/working_state.h"
#include "model/figure_format.h"
#include "stats/statistics.h"

namespace qv::stats {
namespace {

void set_series(float* series, std::initializer_list<double> percents) {
  int t = 1;
  for (double p : percents) series[t++] = static_cast<float>(p / 100.0);
}

const std::initializer_list<double> kOneToTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::initializer_list<double> kTenToOne = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
const std::initializer_list<double> kMarket = {5.5, 18.79, 31.71, 24.02, 18.37, -0.99, 52.62, 31.56, 6.56, -10.8};

WorkingState state_with(int investments) {
  WorkingState ws;
  ws.vbls = static_cast<count_t>(investments);
  ws.obvs = 10;
  ws.wght = 9;
  return ws;
}

// The run's order: means, betas, alphas, cross-product sums, correlations,
// then the division of the sums into covariances.
void compute(WorkingState& ws) { record_statistics(statistics(returns_of(ws)), ws); }

std::string shown(double value) { return format_statistic("%8.2f", value); }
std::string percent(float fraction) { return shown(static_cast<double>(fraction * 100.0f)); }
std::string deviation(float variance) { return shown(std::sqrt(static_cast<double>(variance)) * 100.0); }

TEST(StatsStatistics, OneToTenPercentGivesMeanAndSampleVariance) {
  WorkingState ws = state_with(2);
  set_series(ws.anndat[1], kOneToTen);
  set_series(ws.anndat[2], kTenToOne);
  set_series(ws.spdat, kMarket);
  compute(ws);
  EXPECT_FLOAT_EQ(ws.avgdat[1], 0.055f);
  EXPECT_NEAR(ws.covdat[1][1], 0.000916667, 1e-9);
  EXPECT_EQ(percent(ws.avgdat[1]), "    5.50");
  EXPECT_EQ(deviation(ws.covdat[1][1]), "    3.03");
  // The deviation is kept beside the variance, the square root in double of
  // the single-precision variance: sqrt(0.000916667) = 0.0302765.
  EXPECT_NEAR(ws.deviation[1], 0.0302765, 1e-7);
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(ws.deviation[k], std::sqrt(static_cast<double>(ws.covdat[k][k]))) << k;
  EXPECT_EQ(ws.sp_deviation, std::sqrt(static_cast<double>(ws.spvar)));
  EXPECT_EQ(ws.tbl_deviation, std::sqrt(static_cast<double>(ws.tblvar)));
  EXPECT_EQ(ws.deviation[3], 0.0) << "no deviation beyond the investments";
}

TEST(StatsStatistics, OppositeSeriesCorrelateAtMinusOne) {
  WorkingState ws = state_with(2);
  set_series(ws.anndat[1], kOneToTen);
  set_series(ws.anndat[2], kTenToOne);
  set_series(ws.spdat, kMarket);
  compute(ws);
  EXPECT_FLOAT_EQ(ws.cordat[1][2], -1.0f);
  EXPECT_EQ(ws.cordat[2][1], ws.cordat[1][2]);
  EXPECT_FLOAT_EQ(ws.covdat[1][2], -ws.covdat[1][1]);
  EXPECT_FLOAT_EQ(ws.covdat[1][2], -ws.covdat[2][2]);
  EXPECT_EQ(format_statistic("%6.2f", ws.cordat[1][2]), " -1.00");
}

TEST(StatsStatistics, MatricesAreSymmetricWithAUnitDiagonal) {
  WorkingState ws = state_with(4);
  set_series(ws.anndat[1], kOneToTen);
  set_series(ws.anndat[2], {3, -1, 4, 1, -5, 9, 2, -6, 5, 3});
  set_series(ws.anndat[3], {0.5, 7, 2.5, 8, 1, 8, 2, 8, 4, 5.9});
  set_series(ws.anndat[4], kMarket);
  set_series(ws.spdat, kMarket);
  compute(ws);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(ws.cordat[i][i], 1.0f);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(ws.covdat[i][k], ws.covdat[k][i]) << i << "," << k;
      EXPECT_EQ(ws.cordat[i][k], ws.cordat[k][i]) << i << "," << k;
      EXPECT_LE(std::fabs(ws.cordat[i][k]), 1.0f + 1e-6f);
    }
  }
  // Rows and columns beyond vbls are left alone.
  EXPECT_EQ(ws.covdat[5][1], 0.0f);
  EXPECT_EQ(ws.cordat[1][5], 0.0f);
}

TEST(StatsStatistics, ASeriesEqualToTheMarketHasBetaOneAndAlphaZero) {
  WorkingState ws = state_with(2);
  set_series(ws.anndat[1], kMarket);
  set_series(ws.anndat[2], kOneToTen);
  set_series(ws.spdat, kMarket);
  set_series(ws.tbldat, {0.81, 1.1, 1.2, 1.49, 1.66, 1.82, 0.86, 1.57, 2.46, 3.14});
  compute(ws);
  EXPECT_EQ(ws.beta[0], 1.0f);
  EXPECT_EQ(ws.beta[1], 1.0f);
  EXPECT_NEAR(ws.alpha[1], 0.0f, 1e-7f);
  EXPECT_EQ(ws.spcov[1], ws.spvar);
  EXPECT_EQ(ws.spavg, ws.avgdat[1]);
  EXPECT_EQ(percent(ws.alpha[1]), "    0.00");
  // The market premium is the difference of the two means, rounded to single precision.
  EXPECT_EQ(ws.riskprem, static_cast<float>(static_cast<double>(ws.spavg) - ws.tblavg));
  EXPECT_GT(ws.riskprem, 0.0f);
}

TEST(StatsStatistics, TreasuryBillVarianceIsTakenAboutItsOwnMean) {
  for (auto market : {kMarket, kOneToTen}) {
    WorkingState ws = state_with(2);
    set_series(ws.anndat[1], kOneToTen);
    set_series(ws.anndat[2], kTenToOne);
    set_series(ws.spdat, market);
    set_series(ws.tbldat, {5, 5, 5, 5, 5, 6, 6, 6, 6, 6});
    compute(ws);
    EXPECT_FLOAT_EQ(ws.tblavg, 0.055f);
    EXPECT_NEAR(ws.tblvar, 0.0000277778, 1e-10);
    EXPECT_EQ(percent(ws.tblavg), "    5.50");
    EXPECT_EQ(deviation(ws.tblvar), "    0.53");
    // Slot 0 ends holding the Treasury-bill series and mean.
    EXPECT_EQ(ws.anndat[0][10], ws.tbldat[10]);
    EXPECT_EQ(ws.avgdat[0], ws.tblavg);
  }
}

TEST(StatsStatistics, MeansDoNotDependOnLaterSteps) {
  WorkingState ws = state_with(2);
  set_series(ws.anndat[1], kOneToTen);
  set_series(ws.anndat[2], kMarket);
  set_series(ws.spdat, kMarket);
  compute(ws);
  const float first = ws.avgdat[2];
  EXPECT_EQ(subavg(returns_of(ws))[2], first);
}

// A series that never changes has no variance, so every figure that divides
// by it is not a number ("N/A" on screen) and is formed without dividing by zero.
TEST(StatsStatistics, ConstantInvestmentGivesCorrelationsThatAreNotANumber) {
  for (double level : {0.0, 7.0, -3.3}) {  // -3.3 percent: its float mean misses it by a rounding
    SCOPED_TRACE(level);
    WorkingState ws = state_with(3);
    set_series(ws.anndat[1], kOneToTen);
    set_series(ws.anndat[2], {level, level, level, level, level, level, level, level, level, level});
    set_series(ws.anndat[3], kTenToOne);
    set_series(ws.spdat, kMarket);
    compute(ws);
    EXPECT_EQ(ws.covdat[2][2], 0.0f);
    EXPECT_EQ(ws.covdat[1][2], 0.0f);
    EXPECT_TRUE(std::isnan(ws.cordat[1][2]));
    EXPECT_TRUE(std::isnan(ws.cordat[2][3]));
    EXPECT_TRUE(std::isnan(ws.cordat[3][2]));
    EXPECT_EQ(ws.cordat[2][2], 1.0f);
    EXPECT_FLOAT_EQ(ws.cordat[1][3], -1.0f);  // the others are unaffected
    EXPECT_EQ(ws.beta[2], 0.0f);
    EXPECT_EQ(format_statistic("%6.2f", ws.cordat[1][2]), "   N/A");
  }
}

TEST(StatsStatistics, ConstantMarketGivesBetasAndAlphasThatAreNotANumber) {
  for (double level : {0.0, 7.0, 1.7}) {  // 1.7 percent: its float mean misses it by a rounding
    SCOPED_TRACE(level);
    WorkingState ws = state_with(2);
    set_series(ws.anndat[1], kOneToTen);
    set_series(ws.anndat[2], kTenToOne);
    set_series(ws.spdat, {level, level, level, level, level, level, level, level, level, level});
    set_series(ws.tbldat, {5, 5, 5, 5, 5, 6, 6, 6, 6, 6});
    compute(ws);
    EXPECT_EQ(ws.spvar, 0.0f);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_TRUE(std::isnan(ws.beta[k])) << k;
      EXPECT_TRUE(std::isnan(ws.alpha[k])) << k;
      EXPECT_EQ(shown(ws.beta[k]), "     N/A");
    }
    // Figures that do not divide by the market variance stay numbers.
    EXPECT_FLOAT_EQ(ws.cordat[1][2], -1.0f);
    EXPECT_FALSE(std::isnan(ws.tblvar));
  }
}

TEST(StatsStatistics, ConstantTreasuryBillsHaveNoVariance) {
  WorkingState ws = state_with(2);
  set_series(ws.anndat[1], kOneToTen);
  set_series(ws.anndat[2], kTenToOne);
  set_series(ws.spdat, kMarket);
  set_series(ws.tbldat, {1.7, 1.7, 1.7, 1.7, 1.7, 1.7, 1.7, 1.7, 1.7, 1.7});
  compute(ws);
  EXPECT_EQ(ws.tblvar, 0.0f);
  EXPECT_FALSE(std::isnan(ws.alpha[1]));
}

// A series that differs from its first period in one period only is not
// constant, whichever period that is. Nine periods of 1 percent and one of
// 2: mean 1.1, squared deviations 9 x 0.01 + 0.81 = 0.9, over 9 gives a
// variance of 0.1 and a standard deviation of 0.316 percent.
TEST(StatsStatistics, OnePeriodApartIsNotConstant) {
  for (int apart = 2; apart <= 10; ++apart) {
    SCOPED_TRACE(apart);
    std::vector<double> series(10, 1.0);
    series[static_cast<std::size_t>(apart - 1)] = 2.0;
    WorkingState ws = state_with(2);
    for (int t = 1; t <= 10; ++t) ws.anndat[1][t] = static_cast<float>(series[static_cast<std::size_t>(t - 1)] / 100.0);
    set_series(ws.anndat[2], kOneToTen);
    for (int t = 1; t <= 10; ++t) ws.spdat[t] = ws.anndat[1][t];
    set_series(ws.tbldat, kTenToOne);
    compute(ws);
    EXPECT_NEAR(ws.covdat[1][1], 0.1e-4, 1e-10);
    EXPECT_EQ(deviation(ws.covdat[1][1]), "    0.32");
    EXPECT_NEAR(ws.spvar, 0.1e-4, 1e-10);
    EXPECT_FLOAT_EQ(ws.beta[1], 1.0f);
    EXPECT_FALSE(std::isnan(ws.cordat[1][2]));
    EXPECT_FALSE(std::isnan(ws.beta[2]));
  }
}

}  // namespace
}  // namespace qv::stats
