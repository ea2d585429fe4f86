// A frozen copy of the critical-line walk as it was before it took limits on
// each weight (see the header): the tests hold the walk of today, within
// limits 0 and 1, to its figures bit for bit.
#include "support/long_only_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::testing::reference {

namespace {

constexpr int kN = kMaxFrontierAssets;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A Cholesky pivot below this share of its diagonal entry means the matrix is
// singular to working precision: weights solved from it would be noise.
constexpr double kPivotFloor = 1e-12;

// Events of the walk this close (relative) to the current multiplier count as
// happening at it. Several weights that change at one point are then taken
// one after another there, instead of the later ones being lost to rounding.
constexpr double kSimultaneous = 1e-10;

// Corners whose weights differ by no more than this are one point.
constexpr double kSameWeight = 1e-12;

// The problem as the walk sees it. The means are held less the highest mean,
// so that investments sharing the highest mean have a mean of exactly zero
// and a stretch that holds only them has weights that exactly do not move.
struct Problem {
  int n = 0;
  AssetMatrix v{};
  AssetVector mu{};
  double top = 0;                        // the mean that mu is measured from
  std::array<bool, kN + 1> eligible{};   // investments the walk may hold
  double multiplier_scale = 1;           // a typical return multiplier, for the slack of kSimultaneous
};

// The investments held (weight free to move) on one stretch of the frontier.
struct HeldSet {
  int size = 0;
  std::array<int, kN> index{};
  std::array<bool, kN + 1> held{};

  void add(int i) {
    index[size++] = i;
    held[i] = true;
  }
  void remove(int i) {
    int k = 0;
    while (k < size && index[k] != i) ++k;
    if (k == size) return;
    for (; k + 1 < size; ++k) index[k] = index[k + 1];
    --size;
    held[i] = false;
  }
};

// Along one stretch the held weights and the budget multiplier are linear in
// the return multiplier gamma: w = a + gamma b, lambda = lambda0 + gamma lambda1
// (lambda of the shifted means).
struct Stretch {
  AssetVector a{};
  AssetVector b{};
  double lambda0 = 0;
  double lambda1 = 0;
};

using Factor = std::array<std::array<double, kN>, kN>;
using HeldVector = std::array<double, kN>;

// Lower Cholesky factor of the covariances among the held investments; false
// when they are not positive definite to working precision.
bool factor_held(const Problem& p, const HeldSet& h, Factor& l) {
  for (int r = 0; r < h.size; ++r) {
    const int ir = h.index[r];
    for (int c = 0; c <= r; ++c) {
      const int ic = h.index[c];
      double s = p.v[ir][ic];
      for (int k = 0; k < c; ++k) s -= l[r][k] * l[c][k];
      if (c < r) {
        l[r][c] = s / l[c][c];
      } else {
        // Written so that a NaN fails too.
        if (!(s > kPivotFloor * p.v[ir][ir])) return false;
        l[r][r] = std::sqrt(s);
      }
    }
  }
  return true;
}

void solve_factored(const Factor& l, int m, HeldVector& x) {
  for (int r = 0; r < m; ++r) {
    for (int k = 0; k < r; ++k) x[r] -= l[r][k] * x[k];
    x[r] /= l[r][r];
  }
  for (int r = m - 1; r >= 0; --r) {
    for (int k = r + 1; k < m; ++k) x[r] -= l[k][r] * x[k];
    x[r] /= l[r][r];
  }
}

// The stretch of the held set: the weights on it solve
// V_HH w = lambda 1 + gamma mu_H with the weights adding up to one. With
// u = V_HH^-1 1 and m = V_HH^-1 mu_H, w = lambda u + gamma m, and the budget
// fixes lambda = (1 - gamma sum m) / sum u.
FrontierOutcome stretch_of(const Problem& p, const HeldSet& h, Stretch& s) {
  Factor l{};
  if (!factor_held(p, h, l)) return FrontierOutcome::not_positive_definite;
  HeldVector u{};
  HeldVector m{};
  for (int k = 0; k < h.size; ++k) {
    u[k] = 1.0;
    m[k] = p.mu[h.index[k]];
  }
  solve_factored(l, h.size, u);
  solve_factored(l, h.size, m);
  double sum_u = 0;
  double sum_m = 0;
  for (int k = 0; k < h.size; ++k) {
    sum_u += u[k];
    sum_m += m[k];
  }
  if (!std::isfinite(sum_u) || !std::isfinite(sum_m)) return FrontierOutcome::not_finite;
  // 1' V^-1 1 is positive for a positive definite V.
  if (!(sum_u > 0)) return FrontierOutcome::not_positive_definite;
  s = Stretch{};
  s.lambda0 = 1.0 / sum_u;
  s.lambda1 = -sum_m / sum_u;
  for (int k = 0; k < h.size; ++k) {
    s.a[h.index[k]] = u[k] * s.lambda0;
    s.b[h.index[k]] = m[k] + s.lambda1 * u[k];
  }
  // One investment held takes the whole, exactly.
  if (h.size == 1) {
    s.a[h.index[0]] = 1.0;
    s.b[h.index[0]] = 0.0;
  }
  return FrontierOutcome::ok;
}

// How far investment j, not held, is from wanting to be held:
// (Vw)_j - lambda - gamma mu_j = slack0 + gamma slack1, >= 0 while it stays out.
void slack_of(const Problem& p, const HeldSet& h, const Stretch& s, int j, double& slack0, double& slack1) {
  double va = 0;
  double vb = 0;
  for (int k = 0; k < h.size; ++k) {
    va += p.v[j][h.index[k]] * s.a[h.index[k]];
    vb += p.v[j][h.index[k]] * s.b[h.index[k]];
  }
  slack0 = va - s.lambda0;
  slack1 = vb - s.lambda1 - p.mu[j];
}

struct Event {
  bool found = false;
  double gamma = 0;
  int who = 0;
  bool leaving = false;
};

// The next point below `gamma` at which a held weight falls to zero or an
// investment left out starts to pay its way. `last` is the investment changed
// at `gamma` itself, which must not be changed back there.
Event next_event(const Problem& p, const HeldSet& h, const Stretch& s, double gamma, int last) {
  Event best;
  const bool bounded = std::isfinite(gamma);
  const double slack = bounded ? kSimultaneous * (gamma + p.multiplier_scale) : 0.0;
  auto offer = [&](double at, int who, bool leaving) {
    if (!std::isfinite(at)) return;
    if (bounded && at > gamma + slack) return;                 // passed already
    if (bounded && who == last && at > gamma - slack) return;  // the change just made
    if (!best.found || at > best.gamma) best = Event{true, at, who, leaving};
  };
  // The last weight held cannot leave: the weights must add up to one.
  if (h.size > 1)
    for (int k = 0; k < h.size; ++k) {
      const int i = h.index[k];
      if (s.b[i] > 0) offer(-s.a[i] / s.b[i], i, true);
    }
  for (int j = 1; j <= p.n; ++j) {
    if (!p.eligible[j] || h.held[j]) continue;
    double slack0 = 0;
    double slack1 = 0;
    slack_of(p, h, s, j, slack0, slack1);
    if (slack1 > 0) offer(-slack0 / slack1, j, false);
  }
  return best;
}

bool same_weights(const FrontierCorner& x, const FrontierCorner& y, int n) {
  for (int i = 1; i <= n; ++i)
    if (std::fabs(x.w[i] - y.w[i]) > kSameWeight) return false;
  return true;
}

void record_corner(const Problem& p, const HeldSet& h, const Stretch& s, double gamma, int leaving, Frontier* out) {
  if (out == nullptr) return;
  FrontierCorner c;
  c.return_multiplier = gamma;
  // At the first corner (gamma infinite) the stretch's weights do not move.
  const double along = std::isfinite(gamma) ? gamma : 0.0;
  double shifted = 0;
  for (int k = 0; k < h.size; ++k) {
    const int i = h.index[k];
    // Rounding can leave a weight a hair below zero where it meets the bound.
    c.w[i] = i == leaving ? 0.0 : std::max(0.0, s.a[i] + along * s.b[i]);
    shifted += p.mu[i] * c.w[i];
  }
  c.ret = p.top + shifted;
  for (int i = 1; i <= p.n; ++i)
    for (int j = 1; j <= p.n; ++j) c.variance += c.w[i] * p.v[i][j] * c.w[j];
  // The walk can meet one point more than once: the first stretch when its
  // weights do not move, or several weights changing at one multiplier. The
  // point is kept once, with the lowest multiplier it was met at.
  if (out->corners > 0 && same_weights(out->corner[out->corners - 1], c, p.n)) {
    out->corner[out->corners - 1] = c;
    return;
  }
  out->corner[out->corners++] = c;
}

// Walks the frontier of the eligible investments from `held`, the
// highest-mean corner (gamma infinite), down to gamma = 0, the
// minimum-variance portfolio; `held` ends as the set held there. Records the
// corners in `out` when given.
FrontierOutcome walk(const Problem& p, HeldSet& held, Frontier* out) {
  Stretch s;
  if (const FrontierOutcome o = stretch_of(p, held, s); o != FrontierOutcome::ok) return o;
  double gamma = kInfinity;
  record_corner(p, held, s, gamma, 0, out);
  int last = 0;
  const int steps = 4 * p.n + 4;  // at most kMaxFrontierSteps
  for (int step = 0; step < steps; ++step) {
    const Event e = next_event(p, held, s, gamma, last);
    if (!e.found || e.gamma <= 0) {
      record_corner(p, held, s, 0.0, 0, out);
      return FrontierOutcome::ok;
    }
    const double at = std::min(e.gamma, gamma);
    record_corner(p, held, s, at, e.leaving ? e.who : 0, out);
    if (e.leaving)
      held.remove(e.who);
    else
      held.add(e.who);
    last = e.who;
    gamma = at;
    if (const FrontierOutcome o = stretch_of(p, held, s); o != FrontierOutcome::ok) return o;
  }
  return FrontierOutcome::no_convergence;
}

// The least-variance mix of the investments sharing the highest mean, the
// frontier's first corner. With equal means every mix has the same return,
// so this is the minimum-variance portfolio of those investments alone; it is
// found by walking their own frontier under made-up distinct means (any will
// do: the walk's end does not depend on them).
FrontierOutcome least_variance_mix(const Problem& p, HeldSet& held) {
  Problem tied = p;
  int count = 0;
  double var_scale = 0;
  for (int i = 1; i <= p.n; ++i) {
    tied.eligible[i] = p.mu[i] == 0.0;
    tied.mu[i] = 0.0;
    if (!tied.eligible[i]) continue;
    // The first of them gets the highest made-up mean, so the walk starts at it.
    if (count == 0) held.add(i);
    tied.mu[i] = -static_cast<double>(count++);
    var_scale = std::max(var_scale, p.v[i][i]);
  }
  tied.multiplier_scale = var_scale;  // the made-up means are one apart
  return walk(tied, held, nullptr);
}

bool corners_finite(const Frontier& f) {
  for (int k = 0; k < f.corners; ++k) {
    const FrontierCorner& c = f.corner[k];
    if (!std::isfinite(c.ret) || !std::isfinite(c.variance)) return false;
    for (int i = 1; i <= f.n; ++i)
      if (!std::isfinite(c.w[i])) return false;
  }
  return true;
}

bool all_finite(int n, const AssetMatrix& cov, const AssetVector& mean) {
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(mean[i])) return false;
    for (int j = 1; j <= n; ++j)
      if (!std::isfinite(cov[i][j])) return false;
  }
  return true;
}

}  // namespace

Frontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean) {
  Frontier frontier;
  if (n < 1 || n > kN) {
    frontier.outcome = FrontierOutcome::bad_count;
    return frontier;
  }
  frontier.n = n;
  if (!all_finite(n, cov, mean)) {
    frontier.outcome = FrontierOutcome::not_finite;
    return frontier;
  }

  Problem p;
  p.n = n;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) p.v[i][j] = 0.5 * (cov[i][j] + cov[j][i]);
  HeldSet everyone;
  for (int i = 1; i <= n; ++i) everyone.add(i);
  Factor whole{};
  if (!factor_held(p, everyone, whole)) {
    frontier.outcome = FrontierOutcome::not_positive_definite;
    return frontier;
  }

  p.top = *std::max_element(mean.begin() + 1, mean.begin() + n + 1);
  const double bottom = *std::min_element(mean.begin() + 1, mean.begin() + n + 1);
  double var_scale = 0;
  for (int i = 1; i <= n; ++i) {
    p.mu[i] = mean[i] - p.top;
    p.eligible[i] = true;
    var_scale = std::max(var_scale, p.v[i][i]);
  }
  p.multiplier_scale = p.top > bottom ? var_scale / (p.top - bottom) : var_scale;

  HeldSet start;
  const FrontierOutcome first = least_variance_mix(p, start);
  if (first != FrontierOutcome::ok) {
    frontier.outcome = first;
    return frontier;
  }
  frontier.outcome = walk(p, start, &frontier);
  // Figures near the ends of the double range can overflow on the way.
  if (frontier.formed() && !corners_finite(frontier)) frontier.outcome = FrontierOutcome::not_finite;
  if (!frontier.formed()) frontier.corners = 0;
  return frontier;
}

}  // namespace qv::testing::reference
