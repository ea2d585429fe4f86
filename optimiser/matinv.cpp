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

}  // namespace

bool matinv(PlanState& plan, Pivots accept) {
  auto& p = plan.p;
  const int k = plan.n;
  if (k <= 0) return true;
  if (k > 12) return false;  // the work matrix has rows and columns 1..12 only

  // For each diagonal entry, the largest figure that has gone into it: its
  // own starting value and every product taken off it. A pivot far below
  // that is rounding noise. Measuring against each pivot's own figures keeps
  // the test fair to matrices whose entries differ by orders of magnitude.
  double computed_from[13] = {};
  for (int i = 1; i <= k; ++i) {
    for (int j = 1; j <= k; ++j)
      if (!std::isfinite(p[i][j])) return false;
    computed_from[i] = std::fabs(static_cast<double>(p[i][i]));
  }

  // The pivot and the multipliers are held here rather than in plan.x_int
  // while the rows change, so that no store to p has to be taken as one to
  // them; plan.x_int gets the last one at the end.
  float x_int = plan.x_int;
  bool usable = true;
  for (int l = 1; l <= k; ++l) {
    x_int = p[l][l];
    usable = pivot_usable(x_int, computed_from[l], k, accept);
    if (!usable) break;
    p[l][l] = 1.0f;
    // The pivot row once divided, widened to double for the products.
    double pivot_row[13];
    for (int j = 1; j <= k; ++j) {
      p[l][j] = static_cast<float>(p[l][j] / static_cast<double>(x_int));
      pivot_row[j] = p[l][j];
    }
    for (int i = 1; i <= k; ++i) {
      if (i == l) continue;
      x_int = p[i][l];
      p[i][l] = 0.0f;
      const double multiplier = x_int;
      const double taken_off_diagonal = std::fabs(pivot_row[i] * multiplier);
      if (i > l && taken_off_diagonal > computed_from[i]) computed_from[i] = taken_off_diagonal;
      float* const row = p[i];
      for (int j = 1; j <= k; ++j) row[j] = static_cast<float>(row[j] - pivot_row[j] * multiplier);
    }
  }
  plan.x_int = x_int;
  if (!usable) return false;
  // The last elimination can still overflow an entry that no later pivot
  // would have looked at.
  for (int i = 1; i <= k; ++i)
    for (int j = 1; j <= k; ++j)
      if (!std::isfinite(p[i][j])) return false;
  return true;
}

}  // namespace qv::optimiser
