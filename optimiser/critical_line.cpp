#include "optimiser/critical_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::optimiser {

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

// How far a sum of limits may stray from one by rounding and still count as
// one: minimums of 30%, 30% and 40% add up to a hair over one in binary.
constexpr double kBudgetSlack = 1e-12;

// The problem as the walk sees it. The means are kept less the mean of the
// investments the highest-return corner holds partly (the highest mean when
// there are no limits), so that investments sharing that mean have a mean of
// exactly zero and a stretch that holds only them has weights that exactly
// do not move.
struct Problem {
  int n = 0;
  AssetMatrix v{};
  AssetVector mu{};
  double top = 0;                       // the mean that mu is measured from
  std::array<bool, kN + 1> eligible{};  // investments the walk may move (not fixed by their limits)
  AssetVector lower{};                  // the least weight of each investment
  AssetVector upper{};                  // the most, infinite where the other limits already keep it below
  double multiplier_scale = 1;          // a typical return multiplier, for the slack of kSimultaneous
};

// The investments free to move (strictly within their limits) on one stretch
// of the frontier, and where each of the others stands: at its least weight
// or at its most.
struct FreeSet {
  int size = 0;
  std::array<int, kN> index{};
  std::array<bool, kN + 1> is_free{};
  AssetVector bound{};                  // the weight of each investment not free
  std::array<bool, kN + 1> at_upper{};  // whether that weight is its most

  void add(int i) {
    index[size++] = i;
    is_free[i] = true;
  }
  void remove(int i) {
    int k = 0;
    while (k < size && index[k] != i) ++k;
    if (k == size) return;
    for (; k + 1 < size; ++k) index[k] = index[k + 1];
    --size;
    is_free[i] = false;
  }
  // Whether an investment not free sits at a weight other than zero; without
  // limits none does, and the arithmetic then stays that of zero weights.
  bool any_bound_weight(int n) const {
    for (int j = 1; j <= n; ++j)
      if (!is_free[j] && bound[j] != 0.0) return true;
    return false;
  }
};

// Along one stretch the free weights and the budget multiplier are linear in
// the return multiplier gamma: w = a + gamma b, lambda = lambda0 + gamma lambda1
// (lambda of the shifted means).
struct Stretch {
  AssetVector a{};
  AssetVector b{};
  double lambda0 = 0;
  double lambda1 = 0;
  bool bound_weights = false;  // some investment not free has a weight
};

using Factor = std::array<std::array<double, kN>, kN>;
using FreeVector = std::array<double, kN>;

// Lower Cholesky factor of the covariances among the free investments; false
// when they are not positive definite to working precision.
bool factor_free(const Problem& p, const FreeSet& h, Factor& l) {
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

void solve_factored(const Factor& l, int m, FreeVector& x) {
  for (int r = 0; r < m; ++r) {
    for (int k = 0; k < r; ++k) x[r] -= l[r][k] * x[k];
    x[r] /= l[r][r];
  }
  for (int r = m - 1; r >= 0; --r) {
    for (int k = r + 1; k < m; ++k) x[r] -= l[k][r] * x[k];
    x[r] /= l[r][r];
  }
}

// The stretch of the free set: the weights on it solve
// V_FF w = lambda 1 + gamma mu_F - V_FB w_B with the free weights adding up to
// what the others leave, 1 - sum w_B. With u = V_FF^-1 1, m = V_FF^-1 mu_F and
// c = V_FF^-1 V_FB w_B, w = lambda u + gamma m - c, and the budget fixes
// lambda = (1 - sum w_B + sum c - gamma sum m) / sum u. Without weights
// outside the free set, c is zero and is left out of the arithmetic.
FrontierOutcome stretch_of(const Problem& p, const FreeSet& h, Stretch& s) {
  Factor l{};
  if (!factor_free(p, h, l)) return FrontierOutcome::not_positive_definite;
  const bool bound_weights = h.any_bound_weight(p.n);
  FreeVector u{};
  FreeVector m{};
  FreeVector c{};
  double budget = 1.0;
  for (int k = 0; k < h.size; ++k) {
    u[k] = 1.0;
    m[k] = p.mu[h.index[k]];
  }
  if (bound_weights) {
    for (int j = 1; j <= p.n; ++j) {
      if (h.is_free[j] || h.bound[j] == 0.0) continue;
      budget -= h.bound[j];
      for (int k = 0; k < h.size; ++k) c[k] += p.v[h.index[k]][j] * h.bound[j];
    }
    solve_factored(l, h.size, c);
  }
  solve_factored(l, h.size, u);
  solve_factored(l, h.size, m);
  double sum_u = 0;
  double sum_m = 0;
  double sum_c = 0;
  for (int k = 0; k < h.size; ++k) {
    sum_u += u[k];
    sum_m += m[k];
    sum_c += c[k];
  }
  if (!std::isfinite(sum_u) || !std::isfinite(sum_m) || !std::isfinite(sum_c)) return FrontierOutcome::not_finite;
  // 1' V^-1 1 is positive for a positive definite V.
  if (!(sum_u > 0)) return FrontierOutcome::not_positive_definite;
  s = Stretch{};
  s.bound_weights = bound_weights;
  s.lambda0 = bound_weights ? (budget + sum_c) / sum_u : 1.0 / sum_u;
  s.lambda1 = -sum_m / sum_u;
  for (int k = 0; k < h.size; ++k) {
    s.a[h.index[k]] = bound_weights ? u[k] * s.lambda0 - c[k] : u[k] * s.lambda0;
    s.b[h.index[k]] = m[k] + s.lambda1 * u[k];
  }
  // One free investment takes what the others leave, exactly.
  if (h.size == 1) {
    s.a[h.index[0]] = budget;
    s.b[h.index[0]] = 0.0;
  }
  return FrontierOutcome::ok;
}

// (V w_B)_j: what the weights outside the free set add to investment j's
// gradient. Zero without such weights.
double bound_gradient(const Problem& p, const FreeSet& h, int j) {
  double g = 0;
  for (int k = 1; k <= p.n; ++k)
    if (!h.is_free[k] && h.bound[k] != 0.0) g += p.v[j][k] * h.bound[k];
  return g;
}

// How far investment j, not free, is from wanting to move off its limit:
// (Vw)_j - lambda - gamma mu_j = slack0 + gamma slack1, >= 0 while it stays at
// its least weight, <= 0 while it stays at its most.
void slack_of(const Problem& p, const FreeSet& h, const Stretch& s, int j, double& slack0, double& slack1) {
  double va = 0;
  double vb = 0;
  for (int k = 0; k < h.size; ++k) {
    va += p.v[j][h.index[k]] * s.a[h.index[k]];
    vb += p.v[j][h.index[k]] * s.b[h.index[k]];
  }
  if (s.bound_weights) va += bound_gradient(p, h, j);
  slack0 = va - s.lambda0;
  slack1 = vb - s.lambda1 - p.mu[j];
}

struct Event {
  bool found = false;
  double gamma = 0;
  int who = 0;
  bool leaving = false;
  bool to_upper = false;  // a free weight leaving at its most
  int partner = 0;        // the investment entering with `who` at a point where nothing was free
};

// The investments changed at the current multiplier, which must not be
// changed back there.
struct JustChanged {
  int first = 0;
  int second = 0;
  bool contains(int i) const { return i != 0 && (i == first || i == second); }
};

// The next point below `gamma` at which a free weight reaches a limit or an
// investment at a limit starts to pay its way off it.
Event next_event(const Problem& p, const FreeSet& h, const Stretch& s, double gamma, JustChanged last) {
  Event best;
  const bool bounded = std::isfinite(gamma);
  const double slack = bounded ? kSimultaneous * (gamma + p.multiplier_scale) : 0.0;
  auto offer = [&](double at, int who, bool leaving, bool to_upper) {
    if (!std::isfinite(at)) return;
    if (bounded && at > gamma + slack) return;                        // passed already
    if (bounded && last.contains(who) && at > gamma - slack) return;  // the change just made
    if (!best.found || at > best.gamma) best = Event{true, at, who, leaving, to_upper, 0};
  };
  // The last free weight cannot leave: it takes what the others leave.
  if (h.size > 1)
    for (int k = 0; k < h.size; ++k) {
      const int i = h.index[k];
      if (s.b[i] > 0) offer(p.lower[i] == 0.0 ? -s.a[i] / s.b[i] : (p.lower[i] - s.a[i]) / s.b[i], i, true, false);
      if (s.b[i] < 0 && std::isfinite(p.upper[i])) offer((p.upper[i] - s.a[i]) / s.b[i], i, true, true);
    }
  for (int j = 1; j <= p.n; ++j) {
    if (!p.eligible[j] || h.is_free[j]) continue;
    double slack0 = 0;
    double slack1 = 0;
    slack_of(p, h, s, j, slack0, slack1);
    if (h.at_upper[j] ? slack1 < 0 : slack1 > 0) offer(-slack0 / slack1, j, false, false);
  }
  return best;
}

// At a point where every weight sits at a limit nothing is free, and the
// budget multiplier may be anything between the largest gradient
// (Vw)_U - gamma mu_U of an investment at its most and the least of one at its
// least. The point stays optimal while that range is not empty; the next
// event is where a pair's two gradients meet, and from there weight moves
// from the one at its most to the one at its least, both free.
Event next_pair_event(const Problem& p, const FreeSet& h, double gamma) {
  Event best;
  const bool bounded = std::isfinite(gamma);
  const double slack = bounded ? kSimultaneous * (gamma + p.multiplier_scale) : 0.0;
  for (int hi = 1; hi <= p.n; ++hi) {
    if (!p.eligible[hi] || !h.at_upper[hi]) continue;
    const double g_hi = bound_gradient(p, h, hi);
    for (int lo = 1; lo <= p.n; ++lo) {
      if (!p.eligible[lo] || h.at_upper[lo]) continue;
      const double apart = p.mu[hi] - p.mu[lo];
      if (!(apart > 0)) continue;
      const double at = (g_hi - bound_gradient(p, h, lo)) / apart;
      if (!std::isfinite(at) || (bounded && at > gamma + slack)) continue;
      if (!best.found || at > best.gamma) best = Event{true, at, hi, false, false, lo};
    }
  }
  return best;
}

bool same_weights(const FrontierCorner& x, const FrontierCorner& y, int n) {
  for (int i = 1; i <= n; ++i)
    if (std::fabs(x.w[i] - y.w[i]) > kSameWeight) return false;
  return true;
}

void record_corner(const Problem& p, const FreeSet& h, const Stretch& s, double gamma, const Event& leaving,
                   Frontier* out) {
  if (out == nullptr) return;
  FrontierCorner c;
  c.return_multiplier = gamma;
  // At the first corner (gamma infinite) the stretch's weights do not move.
  const double along = std::isfinite(gamma) ? gamma : 0.0;
  const int left = leaving.found && leaving.leaving ? leaving.who : 0;
  double shifted = 0;
  for (int k = 0; k < h.size; ++k) {
    const int i = h.index[k];
    // Rounding can leave a weight a hair outside its limits where it meets one.
    if (i == left)
      c.w[i] = leaving.to_upper ? p.upper[i] : p.lower[i];
    else
      c.w[i] = std::min(p.upper[i], std::max(p.lower[i], s.a[i] + along * s.b[i]));
    shifted += p.mu[i] * c.w[i];
  }
  for (int i = 1; i <= p.n; ++i)
    if (!h.is_free[i] && h.bound[i] != 0.0) {
      c.w[i] = h.bound[i];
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

// Walks the frontier of the eligible investments from `free_set`, the
// highest-return corner (gamma infinite), down to gamma = 0, the
// minimum-variance portfolio; `free_set` ends as the set free there. Records
// the corners in `out` when given.
FrontierOutcome walk(const Problem& p, FreeSet& free_set, Frontier* out) {
  Stretch s;
  if (free_set.size > 0) {
    if (const FrontierOutcome o = stretch_of(p, free_set, s); o != FrontierOutcome::ok) return o;
  } else {
    s.bound_weights = true;
  }
  double gamma = kInfinity;
  record_corner(p, free_set, s, gamma, Event{}, out);
  JustChanged last;
  const int steps = 4 * p.n + 4;  // at most kMaxFrontierSteps
  for (int step = 0; step < steps; ++step) {
    const Event e = free_set.size > 0 ? next_event(p, free_set, s, gamma, last) : next_pair_event(p, free_set, gamma);
    if (!e.found || e.gamma <= 0) {
      record_corner(p, free_set, s, 0.0, Event{}, out);
      return FrontierOutcome::ok;
    }
    const double at = std::min(e.gamma, gamma);
    record_corner(p, free_set, s, at, e, out);
    if (e.leaving) {
      free_set.remove(e.who);
      free_set.at_upper[e.who] = e.to_upper;
      free_set.bound[e.who] = e.to_upper ? p.upper[e.who] : p.lower[e.who];
    } else {
      free_set.add(e.who);
      if (e.partner != 0) free_set.add(e.partner);
    }
    last = JustChanged{e.who, e.partner};
    gamma = at;
    if (const FrontierOutcome o = stretch_of(p, free_set, s); o != FrontierOutcome::ok) return o;
  }
  return FrontierOutcome::no_convergence;
}

// The investments among `group` (all of one mean) hold `share` between them
// in the mix of least variance within their limits, the others standing as
// `free_set` has them. With equal means every mix has the same return, so
// this is a minimum-variance portfolio; it is found by walking the group's
// own frontier under made-up distinct means (any will do: the walk's end does
// not depend on them), from the corner that fills them in index order.
FrontierOutcome least_variance_mix(const Problem& p, const std::array<bool, kN + 1>& group, FreeSet& free_set) {
  Problem tied = p;
  int count = 0;
  double var_scale = 0;
  double left = 1.0;
  bool bound_weights = free_set.any_bound_weight(p.n);
  if (bound_weights)
    for (int i = 1; i <= p.n; ++i) left -= free_set.bound[i];
  for (int i = 1; i <= p.n; ++i) {
    tied.eligible[i] = group[i];
    tied.mu[i] = 0.0;
    if (!group[i]) continue;
    // The first of them gets the highest made-up mean, so the walk starts
    // by filling it.
    tied.mu[i] = -static_cast<double>(count++);
    var_scale = std::max(var_scale, p.v[i][i]);
    if (free_set.size > 0) continue;  // the partly filled one found: the rest stay at their least
    const double room = p.upper[i] - p.lower[i];
    if (room < left) {
      free_set.bound[i] = p.upper[i];
      free_set.at_upper[i] = true;
      left -= room;
    } else {
      free_set.add(i);
    }
  }
  tied.multiplier_scale = var_scale;  // the made-up means are one apart
  return walk(tied, free_set, nullptr);
}

// The frontier's highest-return corner: every weight at its least, then the
// highest means filled to their most in turn, investments of one mean
// together in their mix of least variance. Sets `free_set` to it and gives the
// mean of the investments it holds partly (the highest mean when it holds
// none partly but some in full, or when nothing is eligible).
FrontierOutcome highest_return_corner(const Problem& p, const AssetVector& mean, FreeSet& free_set,
                                      double& partial_mean) {
  double left = 1.0;
  for (int i = 1; i <= p.n; ++i) {
    free_set.bound[i] = p.lower[i];
    left -= p.lower[i];
  }
  std::array<bool, kN + 1> done{};
  partial_mean = -kInfinity;
  for (int i = 1; i <= p.n; ++i) partial_mean = std::max(partial_mean, mean[i]);
  for (;;) {
    double best = -kInfinity;
    bool any = false;
    for (int i = 1; i <= p.n; ++i)
      if (p.eligible[i] && !done[i] && (!any || mean[i] > best)) {
        best = mean[i];
        any = true;
      }
    if (!any || left <= kBudgetSlack) return FrontierOutcome::ok;
    std::array<bool, kN + 1> group{};
    int members = 0;
    int member = 0;
    double room = 0;
    for (int i = 1; i <= p.n; ++i)
      if (p.eligible[i] && !done[i] && mean[i] == best) {
        group[i] = done[i] = true;
        ++members;
        member = i;
        room += p.upper[i] - p.lower[i];
      }
    if (room <= left + kBudgetSlack) {
      for (int i = 1; i <= p.n; ++i)
        if (group[i]) {
          free_set.bound[i] = p.upper[i];
          free_set.at_upper[i] = true;
        }
      left -= room;
      continue;
    }
    partial_mean = best;
    if (members == 1) {
      free_set.add(member);
      return FrontierOutcome::ok;
    }
    return least_variance_mix(p, group, free_set);
  }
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

// Limits that some portfolio meets: each finite, none above its own maximum,
// the minimums adding up to no more than one and the maximums to no less.
bool limits_feasible(int n, const WeightLimits& limits) {
  double sum_lower = 0;
  double sum_upper = 0;
  for (int i = 1; i <= n; ++i) {
    const double lower = limits.lower[i];
    const double upper = limits.upper[i];
    if (!std::isfinite(lower) || !std::isfinite(upper) || !(lower <= upper)) return false;
    sum_lower += lower;
    sum_upper += upper;
  }
  return sum_lower <= 1.0 + kBudgetSlack && sum_upper >= 1.0 - kBudgetSlack;
}

// The one mix that `limits` leave, when they leave one: the minimums or the
// maximums add up to one, or at most one weight is not held by equal
// limits (it takes what the others leave). The limits are assumed feasible.
bool single_mix(int n, const WeightLimits& limits, AssetVector& w) {
  double sum_lower = 0;
  double sum_upper = 0;
  for (int i = 1; i <= n; ++i) {
    sum_lower += limits.lower[i];
    sum_upper += limits.upper[i];
  }
  if (sum_lower >= 1.0 - kBudgetSlack || sum_upper <= 1.0 + kBudgetSlack) {
    const AssetVector& at = sum_lower >= 1.0 - kBudgetSlack ? limits.lower : limits.upper;
    for (int i = 1; i <= n; ++i) w[i] = at[i];
    return true;
  }
  int moving = 0;
  double others = 0;
  for (int i = 1; i <= n; ++i) {
    if (limits.lower[i] != limits.upper[i]) {
      moving = moving == 0 ? i : -1;
    } else {
      w[i] = limits.lower[i];
      others += w[i];
    }
  }
  if (moving < 0) return false;
  if (moving > 0) w[moving] = 1.0 - others;
  return true;
}

// The frontier of a single mix into `frontier` (n set): one corner.
void single_mix_frontier(const AssetMatrix& v, const AssetVector& mean, const AssetVector& w, Frontier& frontier) {
  const int n = frontier.n;
  FrontierCorner& corner = frontier.corner[0];
  corner = FrontierCorner{};
  corner.w = w;
  for (int i = 1; i <= n; ++i) {
    corner.ret += mean[i] * w[i];
    for (int j = 1; j <= n; ++j) corner.variance += w[i] * v[i][j] * w[j];
  }
  frontier.corners = 1;
  frontier.outcome = corners_finite(frontier) ? FrontierOutcome::ok : FrontierOutcome::not_finite;
}

// The frontier within the limits into `frontier` (n set, no corners yet):
// the walk from the highest-return corner to the minimum-variance portfolio.
// The limits are assumed feasible.
void walk_within(int n, const AssetMatrix& cov, const AssetVector& mean, const WeightLimits& limits,
                 Frontier& frontier) {
  const AssetVector& lower = limits.lower;
  const AssetVector& upper = limits.upper;
  Problem p;
  p.n = n;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) p.v[i][j] = 0.5 * (cov[i][j] + cov[j][i]);
  FreeSet everyone;
  for (int i = 1; i <= n; ++i) everyone.add(i);
  Factor whole{};
  if (!factor_free(p, everyone, whole)) {
    // Limits that fix the mix need no risk matrix solved: the mix is what
    // they leave, its variance what V gives it, a singular V included (but
    // not one that makes the mix's variance negative).
    AssetVector fixed{};
    if (single_mix(n, limits, fixed)) {
      single_mix_frontier(p.v, mean, fixed, frontier);
      if (!frontier.formed() || frontier.corner[0].variance >= 0) return;
      frontier.corners = 0;
    }
    frontier.outcome = FrontierOutcome::not_positive_definite;
    return;
  }

  double sum_lower = 0;
  double sum_upper = 0;
  for (int i = 1; i <= n; ++i) {
    sum_lower += lower[i];
    sum_upper += upper[i];
  }
  // Minimums or maximums that add up to one leave a single mix.
  const bool at_least = sum_lower >= 1.0 - kBudgetSlack;
  const bool at_most = !at_least && sum_upper <= 1.0 + kBudgetSlack;
  for (int i = 1; i <= n; ++i) {
    p.lower[i] = at_most ? upper[i] : lower[i];
    p.upper[i] = at_least ? lower[i] : upper[i];
    p.eligible[i] = p.lower[i] != p.upper[i];
    // A maximum the other minimums already keep a weight under never binds;
    // left out, it is never met by rounding either.
    double others = 0;
    for (int j = 1; j <= n; ++j)
      if (j != i) others += p.lower[j];
    if (p.eligible[i] && p.upper[i] >= 1.0 - others) p.upper[i] = kInfinity;
  }

  const double highest = *std::max_element(mean.begin() + 1, mean.begin() + n + 1);
  const double bottom = *std::min_element(mean.begin() + 1, mean.begin() + n + 1);
  double var_scale = 0;
  for (int i = 1; i <= n; ++i) var_scale = std::max(var_scale, p.v[i][i]);
  p.multiplier_scale = highest > bottom ? var_scale / (highest - bottom) : var_scale;

  FreeSet start;
  double partial_mean = highest;
  const FrontierOutcome first = highest_return_corner(p, mean, start, partial_mean);
  if (first != FrontierOutcome::ok) {
    frontier.outcome = first;
    return;
  }
  p.top = partial_mean;
  for (int i = 1; i <= n; ++i) p.mu[i] = mean[i] - p.top;
  frontier.outcome = walk(p, start, &frontier);
  // Figures near the ends of the double range can overflow on the way.
  if (frontier.formed() && !corners_finite(frontier)) frontier.outcome = FrontierOutcome::not_finite;
  if (!frontier.formed()) frontier.corners = 0;
}

}  // namespace

Frontier frontier_within_limits(int n, const AssetMatrix& cov, const AssetVector& mean, const WeightLimits& limits) {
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
  if (!limits_feasible(n, limits)) {
    frontier.outcome = FrontierOutcome::infeasible_limits;
    return frontier;
  }
  // The one frontier of the call (5 KB), walked into in place, not copied.
  walk_within(n, cov, mean, limits, frontier);
  return frontier;
}

bool limits_leave_one_mix(int n, const WeightLimits& limits) {
  AssetVector w{};
  return n >= 1 && n <= kN && limits_feasible(n, limits) && single_mix(n, limits, w);
}

Frontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean) {
  WeightLimits whole;
  whole.upper.fill(1.0);
  return frontier_within_limits(n, cov, mean, whole);
}

}  // namespace qv::optimiser
