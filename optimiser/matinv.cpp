#include "optimiser/matinv.h"

#include <cfloat>
#include <cmath>

namespace qv::optimiser {

namespace {

// A pivot within this many float rounding steps of zero, measured against
// the figures it was computed from, is lost in the rounding of the
// elimination before it.
constexpr double kRoundingSteps = 16.0;

bool pivot_usable(float pivot, double computed_from, int order, Pivots accept) {
  if (!std::isfinite(pivot)) return false;
  if (std::fabs(static_cast<double>(pivot)) <= computed_from * order * kRoundingSteps * FLT_EPSILON) return false;
  return accept == Pivots::nonzero || pivot > 0.0f;
}

bool block_finite(const PlanMatrix& p, int k) {
  for (int i = 1; i <= k; ++i)
    for (int j = 1; j <= k; ++j)
      if (!std::isfinite(p[i][j])) return false;
  return true;
}

}  // namespace

std::optional<PlanMatrix> matinv(PlanMatrix p, int order, Pivots accept) {
  const int k = order;
  if (k <= 0) return p;
  if (k > 12) return std::nullopt;  // the matrix has rows and columns 1..12 only
  if (!block_finite(p, k)) return std::nullopt;

  // For each diagonal entry, the largest figure that has gone into it: its
  // own starting value and every product taken off it. A pivot far below
  // that is rounding noise. Measuring against each pivot's own figures keeps
  // the test fair to matrices whose entries differ by orders of magnitude.
  double computed_from[13] = {};
  for (int i = 1; i <= k; ++i) computed_from[i] = std::fabs(static_cast<double>(p[i][i]));

  for (int l = 1; l <= k; ++l) {
    const float pivot = p[l][l];
    if (!pivot_usable(pivot, computed_from[l], k, accept)) return std::nullopt;
    p[l][l] = 1.0f;
    // The pivot row once divided, widened to double for the products.
    double pivot_row[13];
    for (int j = 1; j <= k; ++j) {
      p[l][j] = static_cast<float>(p[l][j] / static_cast<double>(pivot));
      pivot_row[j] = p[l][j];
    }
    for (int i = 1; i <= k; ++i) {
      if (i == l) continue;
      const double multiplier = p[i][l];
      p[i][l] = 0.0f;
      const double taken_off_diagonal = std::fabs(pivot_row[i] * multiplier);
      if (i > l && taken_off_diagonal > computed_from[i]) computed_from[i] = taken_off_diagonal;
      for (int j = 1; j <= k; ++j) p[i][j] = static_cast<float>(p[i][j] - pivot_row[j] * multiplier);
    }
  }
  // The last elimination can still overflow an entry that no later pivot
  // would have looked at.
  if (!block_finite(p, k)) return std::nullopt;
  return p;
}

}  // namespace qv::optimiser
