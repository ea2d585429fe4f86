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

// A quotient rounded to single precision. A zero divisor (a series that
// never changes) gives NaN, shown as "N/A", without dividing by zero.
float quotient(double numerator, double divisor) {
  if (divisor == 0.0) return kNotANumber;
  return static_cast<float>(numerator / divisor);
}

// The sum of periods 1..n of a series, in order, in a float; over n.
float series_mean(const float* series, int n) {
  float s1 = 0.0f;
  for (int t = 1; t <= n; ++t) s1 = static_cast<float>(static_cast<double>(s1) + series[t]);
  return quotient(s1, n);
}

// The float mean of a constant series can miss its value by a rounding,
// which would give it a tiny variance instead of none and turn its betas and
// correlations into meaningless large figures; its deviations are zero.
bool is_constant(const float* series, int n) {
  for (int t = 2; t <= n; ++t)
    if (series[t] != series[1]) return false;
  return true;
}

// A series' deviations from its mean, periods 1..n, in double.
using Deviations = std::array<double, kPeriods + 1>;

Deviations deviations_of(const float* series, float mean, int n) {
  Deviations d = {};
  const bool constant = is_constant(series, n);
  for (int t = 1; t <= n; ++t) d[t] = constant ? 0.0 : static_cast<double>(series[t]) - mean;
  return d;
}

// S(a, b): the sum over the periods, in order, of the products of two
// series' deviations, accumulated in a float.
float cross_product_sum(const Deviations& a, const Deviations& b, int n) {
  float s2 = 0.0f;
  for (int t = 1; t <= n; ++t) s2 = static_cast<float>(static_cast<double>(s2) + a[t] * b[t]);
  return s2;
}

// The deviations of investments 1..vbls from their means.
std::array<Deviations, kMaxInvestments + 1> investment_deviations(const Returns& r, const InvestmentRow& avgdat) {
  std::array<Deviations, kMaxInvestments + 1> d = {};
  for (int k = 1; k <= r.vbls; ++k) d[k] = deviations_of(r.anndat[k], avgdat[k], r.obvs);
  return d;
}

// The standard deviation of a single-precision variance, taken in double
// and kept so: every screen, file and page shows this one value.
double standard_deviation(float variance) { return std::sqrt(static_cast<double>(variance)); }

}  // namespace

Returns returns_of(const WorkingState& ws) {
  return Returns{std::clamp<int>(ws.vbls, 0, kMaxInvestments), std::clamp<int>(ws.obvs, 0, kPeriods), ws.wght,
                 ws.anndat, ws.spdat, ws.tbldat};
}

InvestmentRow subavg(const Returns& r) {
  InvestmentRow avgdat = {};
  for (int k = 1; k <= r.vbls; ++k) avgdat[k] = series_mean(r.anndat[k], r.obvs);
  return avgdat;
}

float xspavg(const Returns& r) { return series_mean(r.spdat, r.obvs); }

float xtblavg(const Returns& r) { return series_mean(r.tbldat, r.obvs); }

MarketFigures xbeta(const Returns& r, const InvestmentRow& avgdat) {
  MarketFigures m;
  m.spavg = xspavg(r);
  const Deviations market = deviations_of(r.spdat, m.spavg, r.obvs);
  const auto d = investment_deviations(r, avgdat);
  m.spcov[0] = quotient(cross_product_sum(market, market, r.obvs), r.wght);
  m.spvar = m.spcov[0];
  m.beta[0] = quotient(m.spcov[0], m.spvar);
  for (int k = 1; k <= r.vbls; ++k) {
    m.spcov[k] = quotient(cross_product_sum(market, d[k], r.obvs), r.wght);
    m.beta[k] = quotient(m.spcov[k], m.spvar);
  }
  return m;
}

TreasuryFigures xalpha(const Returns& r, const InvestmentRow& avgdat, const MarketFigures& market) {
  TreasuryFigures b;
  b.tblavg = xtblavg(r);
  b.riskprem = static_cast<float>(static_cast<double>(market.spavg) - b.tblavg);
  // A NaN beta (a constant S&P series) makes its alpha NaN as well.
  for (int k = 1; k <= r.vbls; ++k) {
    const float zalpha = static_cast<float>(static_cast<double>(market.beta[k]) * b.riskprem + b.tblavg);
    b.alpha[k] = static_cast<float>(static_cast<double>(avgdat[k]) - zalpha);
  }
  // The Treasury-bill variance, about the Treasury-bill mean.
  const Deviations bills = deviations_of(r.tbldat, b.tblavg, r.obvs);
  b.tblvar = quotient(cross_product_sum(bills, bills, r.obvs), r.wght);
  return b;
}

InvestmentMatrix subvar(const Returns& r, const InvestmentRow& avgdat) {
  const auto d = investment_deviations(r, avgdat);
  // S(i, k) and S(k, i) are the same products in the same order: each pair
  // is summed once.
  InvestmentMatrix sums = {};
  for (int i = 1; i <= r.vbls; ++i)
    for (int k = i; k <= r.vbls; ++k) {
      sums[i][k] = cross_product_sum(d[i], d[k], r.obvs);
      sums[k][i] = sums[i][k];
    }
  return sums;
}

InvestmentMatrix subcor(const InvestmentMatrix& sums, int vbls) {
  InvestmentMatrix cordat = {};
  for (int k = 1; k <= vbls; ++k) {
    cordat[k][k] = 1.0f;
    for (int i = 1; i <= k - 1; ++i) {
      const double spread = std::sqrt(static_cast<double>(sums[i][i]) * sums[k][k]);
      cordat[i][k] = quotient(sums[i][k], spread);
      cordat[k][i] = cordat[i][k];
    }
  }
  return cordat;
}

InvestmentMatrix divide_covariance_sums(const InvestmentMatrix& sums, int vbls, int wght) {
  const float divisor = static_cast<float>(wght);
  InvestmentMatrix covdat = {};
  for (int i = 1; i <= vbls; ++i)
    for (int k = i; k <= vbls; ++k) {
      covdat[i][k] = sums[i][k] / divisor;
      covdat[k][i] = covdat[i][k];
    }
  return covdat;
}

Statistics statistics(const Returns& r) {
  Statistics s;
  s.avgdat = subavg(r);
  const MarketFigures market = xbeta(r, s.avgdat);
  s.spavg = market.spavg;
  s.spvar = market.spvar;
  s.spcov = market.spcov;
  s.beta = market.beta;
  const TreasuryFigures bills = xalpha(r, s.avgdat, market);
  s.tblavg = bills.tblavg;
  s.tblvar = bills.tblvar;
  s.riskprem = bills.riskprem;
  s.alpha = bills.alpha;
  const InvestmentMatrix sums = subvar(r, s.avgdat);
  s.cordat = subcor(sums, r.vbls);
  s.covdat = divide_covariance_sums(sums, r.vbls, r.wght);
  for (int k = 1; k <= r.vbls; ++k) s.deviation[k] = standard_deviation(s.covdat[k][k]);
  s.sp_deviation = standard_deviation(s.spvar);
  s.tbl_deviation = standard_deviation(s.tblvar);
  return s;
}

void record_statistics(const Statistics& s, WorkingState& ws) {
  const int count = std::clamp<int>(ws.vbls, 0, kMaxInvestments);
  for (int k = 1; k <= count; ++k) {
    ws.avgdat[k] = s.avgdat[k];
    ws.spcov[k] = s.spcov[k];
    ws.beta[k] = s.beta[k];
    ws.alpha[k] = s.alpha[k];
    ws.deviation[k] = s.deviation[k];
    for (int i = 1; i <= count; ++i) {
      ws.covdat[i][k] = s.covdat[i][k];
      ws.cordat[i][k] = s.cordat[i][k];
    }
  }
  ws.spavg = s.spavg;
  ws.spvar = s.spvar;
  ws.tblavg = s.tblavg;
  ws.tblvar = s.tblvar;
  ws.riskprem = s.riskprem;
  ws.sp_deviation = s.sp_deviation;
  ws.tbl_deviation = s.tbl_deviation;
  // Slot 0 of the record holds what it has always held once the statistics
  // are done: the S&P's beta against itself, and the Treasury-bill series,
  // mean and variance.
  ws.beta[0] = s.beta[0];
  for (int t = 1; t <= std::clamp<int>(ws.obvs, 0, kPeriods); ++t) ws.anndat[0][t] = ws.tbldat[t];
  ws.avgdat[0] = s.tblavg;
  ws.spcov[0] = s.tblvar;
}

void take_statistics(const ReturnRecords& records, WorkingState& ws) {
  subdisk(records, ws);
  record_statistics(statistics(returns_of(ws)), ws);
}

}  // namespace qv::stats
