// The two products the frontier's segment formulas are made of, on weights
// numbered from 1 like the frontier's.
#pragma once

#include "model/asset_vectors.h"

namespace qv::optimiser {

inline double weights_dot(int n, const AssetVector& x, const AssetVector& y) {
  double s = 0;
  for (int i = 1; i <= n; ++i) s += x[i] * y[i];
  return s;
}

// x'Vy over the mean of V's two triangles, the matrix the frontier itself is
// made of.
inline double weights_quadratic(int n, const AssetMatrix& cov, const AssetVector& x, const AssetVector& y) {
  double s = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) s += x[i] * (0.5 * (cov[i][j] + cov[j][i])) * y[j];
  return s;
}

}  // namespace qv::optimiser
