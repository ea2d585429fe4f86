#include "optimiser/dependent_returns.h"

#include <algorithm>
#include <cmath>

#include "model/limits.h"

namespace qv::optimiser {

double smallest_correlation_pivot(const WorkingState& ws) {
  const int n = std::min<int>(ws.vbls, kMaxInvestments);
  if (n < 2) return 1.0;
  double inverse_sd[kMaxInvestments + 1] = {};
  for (int i = 1; i <= n; ++i) {
    const double variance = ws.covdat[i][i];
    if (!(variance > 0.0) || !std::isfinite(variance)) return 0.0;
    inverse_sd[i] = 1.0 / std::sqrt(variance);
  }
  // Correlations rather than covariances, so the pivots do not depend on
  // the scale of the returns: each is the part of a series' variance, as a
  // fraction of the whole, that the series before it do not explain. Only
  // the lower triangle is used.
  double r[kMaxInvestments + 1][kMaxInvestments + 1] = {};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j < i; ++j) r[i][j] = ws.covdat[i][j] * inverse_sd[i] * inverse_sd[j];

  // LDL': the strict lower part of r becomes l[i][k] d[k] as it goes, and
  // each pivot's reciprocal is kept, so the inner sums only multiply.
  double inverse_d[kMaxInvestments + 1] = {};
  double smallest = 1.0;
  for (int k = 1; k <= n; ++k) {
    double pivot = 1.0;
    for (int j = 1; j < k; ++j) pivot -= r[k][j] * r[k][j] * inverse_d[j];
    // A pivot of zero or less (or not a number) is the smallest there is,
    // and nothing after it would mean anything.
    if (!(pivot > 0.0)) return pivot;
    inverse_d[k] = 1.0 / pivot;
    smallest = std::min(smallest, pivot);
    for (int i = k + 1; i <= n; ++i) {
      double below = r[i][k];
      for (int j = 1; j < k; ++j) below -= r[i][j] * r[k][j] * inverse_d[j];
      r[i][k] = below;
    }
  }
  return smallest;
}

ReturnsRank returns_rank(const WorkingState& ws) {
  return smallest_correlation_pivot(ws) >= kSmallestSeparablePivot ? ReturnsRank::full : ReturnsRank::deficient;
}

}  // namespace qv::optimiser
