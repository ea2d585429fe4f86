// The statistics engine: means, betas, alphas, covariances and correlations
// of the return series, in single precision. Each step takes the series and
// the figures it builds on and returns its own figures.
#pragma once

#include <array>

#include "model/limits.h"
#include "model/working_state.h"
#include "stats/return_data.h"

namespace qv::stats {

// The series the statistics are taken from, fractions per period:
// investments 1..vbls over periods 1..obvs, the S&P and Treasury bills.
struct Returns {
  int vbls = 0;  // investments, 0..10
  int obvs = 0;  // periods, 0..10
  int wght = 0;  // divisor of the variances and covariances, obvs - 1
  const ReturnSeries& anndat;
  const PeriodFigures& spdat;
  const PeriodFigures& tbldat;
};

// The series of the working state, the counts held to what its arrays hold.
Returns returns_of(const WorkingState& ws);

// One figure per investment 1..10; element 0 as each figure says.
using InvestmentRow = std::array<float, kMaxInvestments + 1>;
// [i][k] for investments 1..10; row and column 0 unused.
using InvestmentMatrix = std::array<InvestmentRow, kMaxInvestments + 1>;

// Mean returns of investments 1..vbls.
InvestmentRow subavg(const Returns& r);
// The S&P mean and the Treasury-bill mean.
float xspavg(const Returns& r);
float xtblavg(const Returns& r);

// Each investment against the S&P. Element 0 is the S&P against itself:
// spcov[0] its variance, beta[0] 1.
struct MarketFigures {
  float spavg = 0;
  float spvar = 0;
  InvestmentRow spcov = {};
  InvestmentRow beta = {};
};
MarketFigures xbeta(const Returns& r, const InvestmentRow& avgdat);

// Alphas against the S&P and Treasury bills; the Treasury-bill figures.
struct TreasuryFigures {
  float tblavg = 0;
  float tblvar = 0;
  float riskprem = 0;  // spavg - tblavg
  InvestmentRow alpha = {};
};
TreasuryFigures xalpha(const Returns& r, const InvestmentRow& avgdat, const MarketFigures& market);

// S(i, k) for investments 1..vbls: the sums of the products of deviations
// from the means, period by period, not yet divided.
InvestmentMatrix subvar(const Returns& r, const InvestmentRow& avgdat);
// Correlations from those sums; the diagonal 1.
InvestmentMatrix subcor(const InvestmentMatrix& sums, int vbls);
// The sample covariances: each sum divided by wght.
InvestmentMatrix divide_covariance_sums(const InvestmentMatrix& sums, int vbls, int wght);

// Every figure of the statistics, from one set of series.
struct Statistics {
  InvestmentRow avgdat = {};
  float spavg = 0, spvar = 0;
  InvestmentRow spcov = {};
  InvestmentRow beta = {};
  float tblavg = 0, tblvar = 0, riskprem = 0;
  InvestmentRow alpha = {};
  InvestmentMatrix covdat = {};  // sample covariances
  InvestmentMatrix cordat = {};
  // The standard deviations of covdat's diagonal, of spvar and of tblvar.
  std::array<double, kMaxInvestments + 1> deviation = {};
  double sp_deviation = 0, tbl_deviation = 0;
};

// The statistics in the order each builds on the last: means, betas,
// alphas, cross-product sums, correlations (from the undivided sums), the
// covariances, and the standard deviations of the variances.
Statistics statistics(const Returns& r);

// Puts the statistics into the working state, the record that the screens
// show, the client files store and the plan reads.
void record_statistics(const Statistics& s, WorkingState& ws);

// The run's statistics step: the named investments' series, the S&P's and
// the Treasury bills' taken from the return data (subdisk), and every
// statistic of them recorded in the working state.
void take_statistics(const ReturnRecords& records, WorkingState& ws);

}  // namespace qv::stats
