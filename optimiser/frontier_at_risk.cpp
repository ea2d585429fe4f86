#include "optimiser/frontier_at_risk.h"

#include <algorithm>
#include <cmath>

#include "optimiser/weight_algebra.h"

namespace qv::optimiser {

bool weights_at_variance(const Frontier& frontier, const AssetMatrix& cov, double variance, AssetVector& w) {
  if (!frontier.formed() || frontier.corners < 1) return false;
  const int n = frontier.n;
  auto corner_variance = [&](int k) {
    return weights_quadratic(n, cov, frontier.corner[k].w, frontier.corner[k].w);
  };
  if (variance >= corner_variance(0)) {
    w = frontier.corner[0].w;
    return true;
  }
  // From the highest-return corner down: the first segment whose lower end
  // has no more than the variance asked for holds it.
  for (int k = 0; k + 1 < frontier.corners; ++k) {
    const AssetVector& lo = frontier.corner[k + 1].w;
    const AssetVector& hi = frontier.corner[k].w;
    if (corner_variance(k + 1) > variance) continue;
    AssetVector delta{};
    for (int i = 1; i <= n; ++i) delta[i] = hi[i] - lo[i];
    // c + 2 d t + e t^2 = variance, t in [0, 1] from the lower end; the
    // variance rises along the segment, so the larger root is the one.
    const double c = weights_quadratic(n, cov, lo, lo);
    const double d = weights_quadratic(n, cov, lo, delta);
    const double e = weights_quadratic(n, cov, delta, delta);
    double t = 0;
    if (e > 0) {
      const double discriminant = std::max(0.0, d * d - e * (c - variance));
      t = (-d + std::sqrt(discriminant)) / e;
    } else if (d > 0) {
      t = (variance - c) / (2 * d);
    }
    t = std::clamp(t, 0.0, 1.0);
    w = AssetVector{};
    for (int i = 1; i <= n; ++i) w[i] = lo[i] + t * delta[i];
    return true;
  }
  w = frontier.corner[frontier.corners - 1].w;
  return true;
}

}  // namespace qv::optimiser
