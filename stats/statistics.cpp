#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::stats {

// Precision: every stored figure and every running sum is a float, but the
// products, differences, divisions and square roots inside one expression are
// formed in double and rounded once, when the result is stored. In C++ an
// expression of floats stays in float, so each operand is widened to double
// explicitly; these roundings decide the last digit shown on screen.

namespace {

constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

int investments(const WorkingState& ws) { return std::clamp<int>(ws.vbls, 0, kMaxInvestments); }
int periods(const WorkingState& ws) { return std::clamp<int>(ws.obvs, 0, kPeriods); }

// A quotient rounded to single precision. A zero divisor (a series that
// never changes) gives NaN, shown as "N/A", without dividing by zero.
float quotient(double numerator, double divisor) {
  if (divisor == 0.0) return kNotANumber;
  return static_cast<float>(numerator / divisor);
}

// The means of several series at once: each sum runs over the periods in
// order, as the sums of one series would, but side by side.
void series_means(const float* const* series, int count, int n, float* means) {
  float s1[kMaxInvestments + 1] = {};
  for (int t = 1; t <= n; ++t)
    for (int k = 0; k < count; ++k) s1[k] = static_cast<float>(static_cast<double>(s1[k]) + series[k][t]);
  for (int k = 0; k < count; ++k) means[k] = quotient(s1[k], n);
}

float series_mean(const float* series, int n) {
  float mean = 0.0f;
  series_means(&series, 1, n, &mean);
  return mean;
}

// The float mean of a constant series can miss its value by a rounding,
// which would give it a tiny variance instead of none and turn its betas and
// correlations into meaningless large figures; its deviations are zero.
bool is_constant(const float* series, int n) {
  for (int t = 2; t <= n; ++t)
    if (series[t] != series[1]) return false;
  return true;
}

// Each series' deviations from its mean, period by period, in double:
// [period][series], so that one period of every series lies together.
// S(a, b) below is the sum over the periods, in order, of the products of
// the deviations of series a and b, accumulated in a float.
using PeriodDeviations = double[kPeriods + 1][kMaxInvestments + 1];

void deviations_of(const float* series, float mean, int n, PeriodDeviations& deviations, int k) {
  const bool constant = is_constant(series, n);
  for (int t = 1; t <= n; ++t) deviations[t][k] = constant ? 0.0 : static_cast<double>(series[t]) - mean;
}

// Row `first` against rows first..last of a period: each sum held in
// sums[first..last] gets its next product.
void add_cross_products(const double* deviations, int first, int last, float* sums) {
  for (int k = first; k <= last; ++k)
    sums[k] = static_cast<float>(static_cast<double>(sums[k]) + deviations[first] * deviations[k]);
}

// Row 0 against rows 0..count: S(0, k) for each k, the sums side by side.
void cross_products_with_first(const PeriodDeviations& d, int count, int n, float* sums) {
  for (int k = 0; k <= count; ++k) sums[k] = 0.0f;
  for (int t = 1; t <= n; ++t) add_cross_products(d[t], 0, count, sums);
}

void copy_into_working_row(const float* series, WorkingState& ws) {
  for (int t = 1; t <= periods(ws); ++t) ws.anndat[0][t] = series[t];
}

}  // namespace

void subavg(WorkingState& ws) {
  const float* series[kMaxInvestments];
  for (int k = 1; k <= investments(ws); ++k) series[k - 1] = ws.anndat[k];
  series_means(series, investments(ws), periods(ws), ws.avgdat + 1);
}

void xspavg(WorkingState& ws) {
  ws.spavg = series_mean(ws.spdat, periods(ws));
  ws.avgdat[0] = ws.spavg;
}

void xtblavg(WorkingState& ws) {
  ws.tblavg = series_mean(ws.tbldat, periods(ws));
  ws.avgdat[0] = ws.tblavg;
}

void xbeta(WorkingState& ws) {
  xspavg(ws);
  copy_into_working_row(ws.spdat, ws);
  const int n = periods(ws);
  PeriodDeviations d;
  for (int k = 0; k <= investments(ws); ++k) deviations_of(ws.anndat[k], ws.avgdat[k], n, d, k);
  float sums[kMaxInvestments + 1];
  cross_products_with_first(d, investments(ws), n, sums);
  // k = 0 is the S&P against itself: spcov[0] is its variance, beta[0] 1.
  for (int k = 0; k <= investments(ws); ++k) {
    ws.spcov[k] = quotient(sums[k], ws.wght);
    ws.beta[k] = quotient(ws.spcov[k], ws.spcov[0]);
  }
  ws.spvar = ws.spcov[0];
}

void xalpha(WorkingState& ws) {
  xtblavg(ws);
  ws.riskprem = static_cast<float>(static_cast<double>(ws.spavg) - ws.tblavg);
  // A NaN beta (a constant S&P series) makes its alpha NaN as well.
  for (int k = 1; k <= investments(ws); ++k) {
    const float zalpha = static_cast<float>(static_cast<double>(ws.beta[k]) * ws.riskprem + ws.tblavg);
    ws.alpha[k] = static_cast<float>(static_cast<double>(ws.avgdat[k]) - zalpha);
  }
  // The Treasury-bill variance, about the Treasury-bill mean.
  copy_into_working_row(ws.tbldat, ws);
  PeriodDeviations d;
  deviations_of(ws.anndat[0], ws.avgdat[0], periods(ws), d, 0);
  float sum = 0.0f;
  cross_products_with_first(d, 0, periods(ws), &sum);
  ws.spcov[0] = quotient(sum, ws.wght);
  ws.tblvar = ws.spcov[0];
}

void subvar(WorkingState& ws) {
  const int count = investments(ws), n = periods(ws);
  PeriodDeviations d;
  for (int k = 1; k <= count; ++k) deviations_of(ws.anndat[k], ws.avgdat[k], n, d, k);
  // S(i, k) and S(k, i) are the same products in the same order, so each
  // pair is summed once, in the upper triangle; all the sums run side by
  // side, period by period.
  for (int i = 1; i <= count; ++i)
    for (int k = i; k <= count; ++k) ws.covdat[i][k] = 0.0f;
  for (int t = 1; t <= n; ++t)
    for (int i = 1; i <= count; ++i) add_cross_products(d[t], i, count, ws.covdat[i]);
  for (int i = 1; i <= count; ++i)
    for (int k = i + 1; k <= count; ++k) ws.covdat[k][i] = ws.covdat[i][k];
}

void subcor(WorkingState& ws) {
  ws.cordat[1][1] = 1.0f;
  for (int k = 2; k <= investments(ws); ++k) {
    ws.cordat[k][k] = 1.0f;
    for (int i = 1; i <= k - 1; ++i) {
      const double spread = std::sqrt(static_cast<double>(ws.covdat[i][i]) * ws.covdat[k][k]);
      ws.cordat[i][k] = quotient(ws.covdat[i][k], spread);
      ws.cordat[k][i] = ws.cordat[i][k];
    }
  }
}

void divide_covariance_sums(WorkingState& ws) {
  const float divisor = static_cast<float>(ws.wght);
  for (int i = 1; i <= ws.vbls; ++i) {
    for (int k = i; k <= ws.vbls; ++k) {
      ws.covdat[i][k] = ws.covdat[i][k] / divisor;
      ws.covdat[k][i] = ws.covdat[i][k];
    }
  }
}

}  // namespace qv::stats
