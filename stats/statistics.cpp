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

struct Deviations {
  const float* series;
  float mean;
  bool constant;

  Deviations(const float* s, float m, int n) : series(s), mean(m), constant(is_constant(s, n)) {}
  double at(int t) const { return constant ? 0.0 : static_cast<double>(series[t]) - mean; }
};

// S(a, b): the sum over the periods, in order, of the products of the two
// series' deviations from their means, accumulated in a float.
float cross_product_sum(const Deviations& a, const Deviations& b, int n) {
  float s2 = 0.0f;
  for (int t = 1; t <= n; ++t) s2 = static_cast<float>(static_cast<double>(s2) + a.at(t) * b.at(t));
  return s2;
}

float cross_product_sum(const WorkingState& ws, int a, int b) {
  const int n = periods(ws);
  return cross_product_sum(Deviations(ws.anndat[a], ws.avgdat[a], n), Deviations(ws.anndat[b], ws.avgdat[b], n), n);
}

void copy_into_working_row(const float* series, WorkingState& ws) {
  for (int t = 1; t <= periods(ws); ++t) ws.anndat[0][t] = series[t];
}

}  // namespace

void subavg(WorkingState& ws) {
  for (int k = 1; k <= investments(ws); ++k) ws.avgdat[k] = series_mean(ws.anndat[k], periods(ws));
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
  // k = 0 is the S&P against itself: spcov[0] is its variance, beta[0] 1.
  for (int k = 0; k <= investments(ws); ++k) {
    ws.spcov[k] = quotient(cross_product_sum(ws, 0, k), ws.wght);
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
  ws.spcov[0] = quotient(cross_product_sum(ws, 0, 0), ws.wght);
  ws.tblvar = ws.spcov[0];
}

void subvar(WorkingState& ws) {
  for (int i = 1; i <= investments(ws); ++i) {
    for (int k = 1; k <= investments(ws); ++k) {
      const float s2 = cross_product_sum(ws, i, k);
      ws.covdat[i][k] = s2;
      ws.covdat[k][i] = s2;
    }
  }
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
