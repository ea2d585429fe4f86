#include "optimiser/tangency_portfolio.h"

#include <cmath>

#include "optimiser/weight_algebra.h"

namespace qv::optimiser {

namespace {

// One segment w0 + t delta in the terms of the ratio (a + b t) / sqrt(c + 2 d t + e t^2).
struct Segment {
  double a, b, c, d, e;

  double variance(double t) const { return c + 2 * d * t + e * t * t; }
  // The ratio at t, or nothing (-infinity) where the variance is not positive.
  double ratio(double t) const {
    const double v = variance(t);
    if (!(v > 0)) return -INFINITY;
    return (a + b * t) / std::sqrt(v);
  }
};

}  // namespace

TangencyPortfolio tangency_portfolio(const Frontier& frontier, const AssetMatrix& cov, const AssetVector& mean,
                                     double rate) {
  TangencyPortfolio best;
  if (!frontier.formed() || frontier.corners < 1) return best;
  const int n = frontier.n;
  // The highest-return corner bounds every return on the frontier.
  if (!(frontier.corner[0].ret > rate)) return best;

  double best_ratio = -INFINITY;
  AssetVector best_from{}, best_delta{};
  double best_t = 0;
  auto consider = [&](const Segment& s, const AssetVector& from, const AssetVector& delta, double t) {
    const double value = s.ratio(t);
    // Strictly better only: a corner shared by two segments stays with the
    // segment of higher return, where it was met first.
    if (!(value > best_ratio)) return;
    best_ratio = value;
    best_from = from;
    best_delta = delta;
    best_t = t;
  };

  // corner[k] to corner[k + 1], from the highest return down; a single
  // corner is a segment of no length.
  const int segments = frontier.corners > 1 ? frontier.corners - 1 : 1;
  for (int k = 0; k < segments; ++k) {
    const AssetVector& from = frontier.corner[k].w;
    const AssetVector& to = frontier.corner[frontier.corners > 1 ? k + 1 : k].w;
    AssetVector delta{};
    for (int i = 1; i <= n; ++i) delta[i] = to[i] - from[i];
    const Segment s{weights_dot(n, mean, from) - rate, weights_dot(n, mean, delta), weights_quadratic(n, cov, from, from),
                    weights_quadratic(n, cov, from, delta), weights_quadratic(n, cov, delta, delta)};
    consider(s, from, delta, 0.0);
    consider(s, from, delta, 1.0);
    // d/dt of the ratio is zero where b (c + d t) = (a + b t)(d + e t), that
    // is t (a e - b d) = b c - a d; when a e = b d the ratio is monotone (or
    // constant) and its ends are all there is.
    const double denominator = s.a * s.e - s.b * s.d;
    if (denominator != 0) {
      const double t = (s.b * s.c - s.a * s.d) / denominator;
      if (t > 0 && t < 1) consider(s, from, delta, t);
    }
  }
  if (!(best_ratio > 0) || !std::isfinite(best_ratio)) return best;

  best.exists = true;
  for (int i = 1; i <= n; ++i) best.w[i] = best_from[i] + best_t * best_delta[i];
  best.ret = weights_dot(n, mean, best.w);
  best.variance = weights_quadratic(n, cov, best.w, best.w);
  best.ratio = best_ratio;
  return best;
}

}  // namespace qv::optimiser
