#include "optimiser/critical_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/portfolio_room.h"
#include "optimiser/critical_line_groups.h"
#include "optimiser/walk_state.h"

namespace qv::optimiser {

using walk_state::FreeSet;
using walk_state::GroupStand;
using walk_state::kBudgetSlack;
using walk_state::kG;
using walk_state::kInfinity;
using walk_state::kN;
using walk_state::Problem;

namespace {

// A Cholesky pivot below this share of its diagonal entry means the matrix is
// singular to working precision: weights solved from it would be noise.
constexpr double kPivotFloor = 1e-12;

// Events of the walk this close (relative) to the current multiplier count as
// happening at it. Several weights that change at one point are then taken
// one after another there, instead of the later ones being lost to rounding.
constexpr double kSimultaneous = 1e-10;

// Corners whose weights differ by no more than this are one point.
constexpr double kSameWeight = 1e-12;

// Along one stretch the free weights and the budget multiplier are linear in
// the return multiplier gamma: w = a + gamma b, lambda = lambda0 + gamma lambda1
// (lambda of the shifted means).
struct Stretch {
  AssetVector a{};
  AssetVector b{};
  double lambda0 = 0;
  double lambda1 = 0;
  bool bound_weights = false;  // some investment not free has a weight
  // With groups: whether lambda is known (some free weight answers to the
  // budget alone), the free weights answering to the budget (0) and to each
  // group held at a limit, and the price kappa0 + gamma kappa1 that the free
  // members of such a group share in place of lambda.
  bool budget_priced = true;
  std::array<int, kG + 1> members{};
  std::array<double, kG + 1> kappa0{};
  std::array<double, kG + 1> kappa1{};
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

// With groups, an event may also let the sums of groups off the limit they
// were held at, or hold a group's sum at a limit (its most when hold_upper).
struct GroupEvent {
  Event step;
  std::array<int, 2> release{};
  int hold = 0;
  bool hold_upper = false;
};

// What a step changes, by number: investments 1..kN, group g as kN + g.
constexpr int group_item(int g) { return g == 0 ? 0 : kN + g; }

// The investments changed at the current multiplier, which must not be
// changed back there.
struct JustChanged {
  int first = 0;
  int second = 0;
  bool contains(int i) const { return i != 0 && (i == first || i == second); }
};

// With groups: every investment and group changed at the current
// multiplier, by number.
struct ChangedHere {
  std::array<int, 2 * (kN + kG)> item{};
  int count = 0;
  bool contains(int i) const {
    if (i == 0) return false;
    for (int k = 0; k < count; ++k)
      if (item[k] == i) return true;
    return false;
  }
  void add(int i) {
    if (i != 0 && count < static_cast<int>(item.size()) && !contains(i)) item[count++] = i;
  }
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


// ---- The walk within limits on groups ----------------------------------
//
// A group whose sum is held at a limit is one more row of the optimality
// conditions, as a weight at a limit is one fewer free weight: its free
// members share a price kappa_g = lambda + eta_g in place of the budget's
// lambda, and the row holds their sum. A held group without a free member,
// or a budget without a free weight answering to it alone, has a price
// that the free weights do not fix: any price in a range keeps the
// conditions, and the walk follows the range's ends instead.

// The price a free weight answers to: its group's when the group's sum is
// held at a limit, else the budget's (0).
int answers_to(const Problem& p, const FreeSet& h, int i) {
  const int g = p.group_of[i];
  return g != 0 && h.group[g] != GroupStand::within ? g : 0;
}

// The prices of the classes (at most the budget and four groups) from their
// matrix, which is positive definite: a small Cholesky solve of two right
// sides.
bool solve_prices(int k, std::array<std::array<double, kG + 1>, kG + 1>& m, std::array<double, kG + 1>& x0,
                  std::array<double, kG + 1>& x1) {
  for (int r = 0; r < k; ++r) {
    for (int c = 0; c <= r; ++c) {
      double sum = m[r][c];
      for (int q = 0; q < c; ++q) sum -= m[r][q] * m[c][q];
      if (c < r) {
        m[r][c] = sum / m[c][c];
      } else {
        if (!(sum > kPivotFloor * m[r][r])) return false;
        m[r][r] = std::sqrt(sum);
      }
    }
  }
  for (auto* x : {&x0, &x1}) {
    for (int r = 0; r < k; ++r) {
      for (int q = 0; q < r; ++q) (*x)[r] -= m[r][q] * (*x)[q];
      (*x)[r] /= m[r][r];
    }
    for (int r = k - 1; r >= 0; --r) {
      for (int q = r + 1; q < k; ++q) (*x)[r] -= m[q][r] * (*x)[q];
      (*x)[r] /= m[r][r];
    }
  }
  return true;
}

// The stretch of a position with groups. The free weights answering to each
// class c (the budget, or a held group) add up to what the class leaves them,
// t_c, and share its price: V_FF w = E kappa + gamma mu_F - V_FB w_B with
// E'w = t. With U = V_FF^-1 E, m = V_FF^-1 mu_F and c = V_FF^-1 V_FB w_B,
// w = U kappa + gamma m - c and (E'U) kappa = t + E'c - gamma E'm. Each class's
// means are taken less the mean of its first member, which its price
// absorbs, so that a class whose members share a mean has weights that
// exactly do not move.
FrontierOutcome stretch_with_groups(const Problem& p, const FreeSet& h, Stretch& s) {
  s = Stretch{};
  s.bound_weights = true;
  Factor l{};
  if (h.size > 0 && !factor_free(p, h, l)) return FrontierOutcome::not_positive_definite;
  std::array<int, kN> cls{};
  for (int k = 0; k < h.size; ++k) {
    cls[k] = answers_to(p, h, h.index[k]);
    ++s.members[cls[k]];
  }
  s.budget_priced = s.members[0] > 0;
  std::array<int, kG + 1> order{};  // the classes with members, budget first
  std::array<int, kG + 1> place{};  // each class's place in that order
  int classes = 0;
  for (int c = 0; c <= p.groups; ++c)
    if (s.members[c] > 0) {
      place[c] = classes;
      order[classes++] = c;
    }
  std::array<double, kG + 1> target{};
  target[0] = 1.0;
  for (int g = 1; g <= p.groups; ++g)
    if (s.members[g] > 0) {
      target[g] = p.limit(g, h.group[g]);
      target[0] -= target[g];
    }
  for (int j = 1; j <= p.n; ++j) {
    if (h.is_free[j]) continue;
    const int g = p.group_of[j];
    target[g != 0 && s.members[g] > 0 ? g : 0] -= h.bound[j];
  }
  std::array<double, kG + 1> shift{};
  for (int k = h.size - 1; k >= 0; --k)
    if (cls[k] != 0) shift[cls[k]] = p.mu[h.index[k]];
  std::array<FreeVector, kG + 1> u{};
  FreeVector m{};
  FreeVector c{};
  for (int k = 0; k < h.size; ++k) {
    const int i = h.index[k];
    u[place[cls[k]]][k] = 1.0;
    m[k] = p.mu[i] - shift[cls[k]];
    for (int j = 1; j <= p.n; ++j)
      if (!h.is_free[j] && h.bound[j] != 0.0) c[k] += p.v[i][j] * h.bound[j];
  }
  for (int q = 0; q < classes; ++q) solve_factored(l, h.size, u[q]);
  solve_factored(l, h.size, m);
  solve_factored(l, h.size, c);
  std::array<std::array<double, kG + 1>, kG + 1> prices{};
  std::array<double, kG + 1> k0{};
  std::array<double, kG + 1> k1{};
  for (int q = 0; q < classes; ++q) k0[q] = target[order[q]];
  for (int k = 0; k < h.size; ++k) {
    const int q = place[cls[k]];
    k0[q] += c[k];
    k1[q] -= m[k];
    for (int r = 0; r < classes; ++r) prices[q][r] += u[r][k];
  }
  if (classes > 0 && !solve_prices(classes, prices, k0, k1)) return FrontierOutcome::not_positive_definite;
  for (int k = 0; k < h.size; ++k) {
    const int i = h.index[k];
    double a = -c[k];
    double b = m[k];
    for (int r = 0; r < classes; ++r) {
      a += u[r][k] * k0[r];
      b += u[r][k] * k1[r];
    }
    // The one free weight of a class takes what the class leaves, exactly.
    if (s.members[cls[k]] == 1) {
      a = target[cls[k]];
      b = 0.0;
    }
    s.a[i] = a;
    s.b[i] = b;
    if (!std::isfinite(a) || !std::isfinite(b)) return FrontierOutcome::not_finite;
  }
  for (int q = 0; q < classes; ++q) {
    const int g = order[q];
    if (!std::isfinite(k0[q]) || !std::isfinite(k1[q])) return FrontierOutcome::not_finite;
    if (g == 0) {
      s.lambda0 = k0[q];
      s.lambda1 = k1[q];
    } else {
      s.kappa0[g] = k0[q];
      s.kappa1[g] = k1[q] - shift[g];
    }
  }
  return FrontierOutcome::ok;
}

// (Vw)_j - gamma mu_j = g0 + gamma g1 for investment j not free.
void gradient_of(const Problem& p, const FreeSet& h, const Stretch& s, int j, double& g0, double& g1) {
  g0 = 0.0;
  g1 = -p.mu[j];
  for (int k = 0; k < h.size; ++k) {
    const int i = h.index[k];
    g0 += p.v[j][i] * s.a[i];
    g1 += p.v[j][i] * s.b[i];
  }
  for (int i = 1; i <= p.n; ++i)
    if (!h.is_free[i] && h.bound[i] != 0.0) g0 += p.v[j][i] * h.bound[i];
}

// One side of the budget's price: lambda <= f0 + gamma f1 for a taker (a
// weight at its least, or a group held at its least, that could take more),
// lambda >= for a giver. Acting frees `who` and lets `release` off its limit.
struct PriceSide {
  double f0 = 0;
  double f1 = 0;
  bool taker = false;
  int who = 0;
  int release = 0;
};

// The next point below `gamma` at which the position with groups stops
// being optimal, and what changes there.
GroupEvent next_event_with_groups(const Problem& p, const FreeSet& h, const Stretch& s, double gamma,
                             const ChangedHere& last) {
  GroupEvent best;
  const bool bounded = std::isfinite(gamma);
  const double slack = bounded ? kSimultaneous * (gamma + p.multiplier_scale) : 0.0;
  // f0 + gamma f1 >= 0 holds now; where it fails below gamma.
  auto offer = [&](double f0, double f1, GroupEvent e, int item, int other) {
    if (!(f1 > 0)) return;
    const double at = -f0 / f1;
    if (!std::isfinite(at)) return;
    if (bounded && at > gamma + slack) return;  // passed already
    if (bounded && (last.contains(item) || last.contains(other)) && at > gamma - slack) return;
    if (!best.step.found || at > best.step.gamma) {
      e.step.found = true;
      e.step.gamma = at;
      best = e;
    }
  };
  // A free weight reaching a limit; the one free weight of a class takes
  // what the class leaves and cannot leave.
  for (int k = 0; k < h.size; ++k) {
    const int i = h.index[k];
    if (s.members[answers_to(p, h, i)] < 2) continue;
    GroupEvent e;
    e.step.who = i;
    e.step.leaving = true;
    offer(s.a[i] - p.lower[i], s.b[i], e, i, 0);
    if (std::isfinite(p.upper[i])) {
      e.step.to_upper = true;
      offer(p.upper[i] - s.a[i], -s.b[i], e, i, 0);
    }
  }
  // A group's sum reaching a limit.
  for (int g = 1; g <= p.groups; ++g) {
    if (h.group[g] != GroupStand::within) continue;
    double sum0 = 0;
    double sum1 = 0;
    for (int i = 1; i <= p.n; ++i) {
      if (p.group_of[i] != g) continue;
      if (h.is_free[i]) {
        sum0 += s.a[i];
        sum1 += s.b[i];
      } else {
        sum0 += h.bound[i];
      }
    }
    GroupEvent e;
    e.hold = g;
    if (std::isfinite(p.group_lower[g])) offer(sum0 - p.group_lower[g], sum1, e, group_item(g), 0);
    if (std::isfinite(p.group_upper[g])) {
      e.hold_upper = true;
      offer(p.group_upper[g] - sum0, -sum1, e, group_item(g), 0);
    }
  }
  AssetVector grad0{};
  AssetVector grad1{};
  for (int j = 1; j <= p.n; ++j)
    if (p.eligible[j] && !h.is_free[j]) gradient_of(p, h, s, j, grad0[j], grad1[j]);
  std::array<PriceSide, kN + kG> sides{};
  int side_count = 0;
  for (int j = 1; j <= p.n; ++j) {
    if (!p.eligible[j] || h.is_free[j]) continue;
    const int g = p.group_of[j];
    const bool up = h.at_upper[j];
    if (g == 0 || h.group[g] == GroupStand::within) {
      // A weight that answers to the budget.
      sides[side_count++] = PriceSide{grad0[j], grad1[j], !up, j, 0};
    } else if (s.members[g] > 0) {
      // A member of a held group with a free member, against the group's price.
      const double z0 = grad0[j] - s.kappa0[g];
      const double z1 = grad1[j] - s.kappa1[g];
      GroupEvent e;
      e.step.who = j;
      if (up)
        offer(-z0, -z1, e, j, 0);
      else
        offer(z0, z1, e, j, 0);
    } else if (!p.fixed_sum(g)) {
      // A held group without a free member: a member at its least can take
      // more from the budget when the group is at its least, one at its most
      // give to it when the group is at its most, and the group leaves its
      // limit with it.
      if (h.group[g] == GroupStand::at_lower && !up) sides[side_count++] = PriceSide{grad0[j], grad1[j], true, j, g};
      if (h.group[g] == GroupStand::at_upper && up) sides[side_count++] = PriceSide{grad0[j], grad1[j], false, j, g};
    }
  }
  // Within a held group without a free member, a member at its most can give
  // to one at its least while the sum stays at the limit.
  for (int g = 1; g <= p.groups; ++g) {
    if (h.group[g] == GroupStand::within || s.members[g] > 0) continue;
    for (int hi = 1; hi <= p.n; ++hi) {
      if (p.group_of[hi] != g || !p.eligible[hi] || h.is_free[hi] || !h.at_upper[hi]) continue;
      for (int lo = 1; lo <= p.n; ++lo) {
        if (p.group_of[lo] != g || !p.eligible[lo] || h.is_free[lo] || h.at_upper[lo]) continue;
        GroupEvent e;
        e.step.who = hi;
        e.step.partner = lo;
        offer(grad0[lo] - grad0[hi], grad1[lo] - grad1[hi], e, hi, lo);
      }
    }
  }
  // Held groups with a free member, against the budget's price.
  for (int g = 1; g <= p.groups; ++g)
    if (s.members[g] > 0 && !p.fixed_sum(g))
      sides[side_count++] = PriceSide{s.kappa0[g], s.kappa1[g], h.group[g] == GroupStand::at_lower, 0, g};
  if (s.budget_priced) {
    for (int k = 0; k < side_count; ++k) {
      const PriceSide& x = sides[k];
      GroupEvent e;
      e.step.who = x.who;
      e.release[0] = x.release;
      const int item = x.who != 0 ? x.who : group_item(x.release);
      if (x.taker)
        offer(x.f0 - s.lambda0, x.f1 - s.lambda1, e, item, group_item(x.release));
      else
        offer(s.lambda0 - x.f0, s.lambda1 - x.f1, e, item, group_item(x.release));
    }
  } else {
    // No free weight fixes the budget's price: it may be anything from the
    // highest giver to the lowest taker, and the position holds until the
    // two meet. From there the giver gives to the taker.
    for (int t = 0; t < side_count; ++t) {
      if (!sides[t].taker) continue;
      for (int g = 0; g < side_count; ++g) {
        if (sides[g].taker) continue;
        const PriceSide& taker = sides[t];
        const PriceSide& giver = sides[g];
        GroupEvent e;
        e.step.who = giver.who;
        e.step.partner = taker.who;
        e.release = {giver.release, taker.release};
        offer(taker.f0 - giver.f0, taker.f1 - giver.f1, e, giver.who != 0 ? giver.who : group_item(giver.release),
              taker.who != 0 ? taker.who : group_item(taker.release));
      }
    }
  }
  return best;
}

// The weights an event moves: one that leaves stays at the limit it
// reached; one that enters (with its partner, for a paired move) is free.
// A group's own event moves no weight (who is 0).
void move_weights(const Problem& p, FreeSet& free_set, const Event& e) {
  if (e.leaving) {
    free_set.remove(e.who);
    free_set.at_upper[e.who] = e.to_upper;
    free_set.bound[e.who] = e.to_upper ? p.upper[e.who] : p.lower[e.who];
  } else {
    if (e.who != 0) free_set.add(e.who);
    if (e.partner != 0) free_set.add(e.partner);
  }
}

// The walk with groups: every step from stretch_with_groups and
// next_event_with_groups. Changes made at one multiplier are all kept from
// being undone there.
FrontierOutcome walk_with_groups(const Problem& p, FreeSet& free_set, Frontier* out) {
  Stretch s;
  if (const FrontierOutcome o = stretch_with_groups(p, free_set, s); o != FrontierOutcome::ok) return o;
  double gamma = kInfinity;
  record_corner(p, free_set, s, gamma, Event{}, out);
  ChangedHere last;
  const int steps = std::min(4 * (p.n + 2 * p.groups) + 4, kMaxFrontierSteps);
  for (int step = 0; step < steps; ++step) {
    const GroupEvent g = next_event_with_groups(p, free_set, s, gamma, last);
    const Event& e = g.step;
    if (!e.found || e.gamma <= 0) {
      record_corner(p, free_set, s, 0.0, Event{}, out);
      return FrontierOutcome::ok;
    }
    const double at = std::min(e.gamma, gamma);
    record_corner(p, free_set, s, at, e, out);
    move_weights(p, free_set, e);
    for (const int r : g.release)
      if (r != 0) free_set.group[r] = GroupStand::within;
    if (g.hold != 0) free_set.group[g.hold] = g.hold_upper ? GroupStand::at_upper : GroupStand::at_lower;
    const bool same_point =
        std::isfinite(gamma) && at > gamma - kSimultaneous * (gamma + p.multiplier_scale);
    if (!same_point) last = ChangedHere{};
    last.add(e.who);
    last.add(e.partner);
    for (const int r : g.release) last.add(group_item(r));
    last.add(group_item(g.hold));
    gamma = at;
    if (const FrontierOutcome o = stretch_with_groups(p, free_set, s); o != FrontierOutcome::ok) return o;
  }
  return FrontierOutcome::no_convergence;
}

// The walk within limits on each weight alone.
FrontierOutcome walk_weights(const Problem& p, FreeSet& free_set, Frontier* out) {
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
    move_weights(p, free_set, e);
    last = JustChanged{e.who, e.partner};
    gamma = at;
    if (const FrontierOutcome o = stretch_of(p, free_set, s); o != FrontierOutcome::ok) return o;
  }
  return FrontierOutcome::no_convergence;
}

FrontierOutcome walk(const Problem& p, FreeSet& free_set, Frontier* out) {
  return p.groups > 0 ? walk_with_groups(p, free_set, out) : walk_weights(p, free_set, out);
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
// The limits are assumed feasible, and their groups settled
// (critical_line_groups.h).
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
  const WeightGroups& groups = limits.groups;
  if (groups.count > 0) {
    p.groups = groups.count;
    for (int i = 1; i <= n; ++i) p.group_of[i] = groups.of[i];
    for (int g = 1; g <= groups.count; ++g) {
      p.group_lower[g] = groups.lower[g];
      p.group_upper[g] = groups.upper[g];
    }
    // Sets the means off the price of the budget at the highest return.
    const FrontierOutcome first = walk_state::start_within_groups(p, mean, start);
    if (first != FrontierOutcome::ok) {
      frontier.outcome = first;
      return;
    }
  } else {
    double partial_mean = highest;
    const FrontierOutcome first = highest_return_corner(p, mean, start, partial_mean);
    if (first != FrontierOutcome::ok) {
      frontier.outcome = first;
      return;
    }
    p.top = partial_mean;
    for (int i = 1; i <= n; ++i) p.mu[i] = mean[i] - p.top;
  }
  frontier.outcome = walk(p, start, &frontier);
  // Figures near the ends of the double range can overflow on the way.
  if (frontier.formed() && !corners_finite(frontier)) frontier.outcome = FrontierOutcome::not_finite;
  if (!frontier.formed()) frontier.corners = 0;
}

}  // namespace

FrontierOutcome walk_state::walk_from(const Problem& p, FreeSet& free_set, Frontier* out) {
  return walk(p, free_set, out);
}

bool limits_feasible(int n, const WeightLimits& limits) {
  const WeightGroups& groups = limits.groups;
  if (n < 0 || n > kN || groups.count < 0 || groups.count > kG) return false;
  for (int i = 1; i <= n; ++i)
    if (!std::isfinite(limits.lower[i]) || !std::isfinite(limits.upper[i])) return false;
  for (int g = 1; g <= groups.count; ++g)
    if (!std::isfinite(groups.lower[g]) || !std::isfinite(groups.upper[g])) return false;
  const LimitView<double> view{n, limits.lower, limits.upper, groups.of, groups.count, groups.lower, groups.upper};
  return limits_leave_a_portfolio(view, 1.0, kBudgetSlack);
}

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
  if (limits.groups.count == 0) {
    walk_within(n, cov, mean, limits, frontier);
    return frontier;
  }
  // Group rows that other limits already imply, or that hold one weight, are
  // folded away first; without any left it is the walk on weights alone.
  WeightLimits settled = limits;
  walk_state::settle_groups(n, settled);
  walk_within(n, cov, mean, settled, frontier);
  return frontier;
}

bool limits_leave_one_mix(int n, const WeightLimits& limits) {
  if (n < 1 || n > kN || !limits_feasible(n, limits)) return false;
  WeightLimits settled = limits;
  if (settled.groups.count > 0) walk_state::settle_groups(n, settled);
  AssetVector w{};
  return settled.groups.count == 0 && single_mix(n, settled, w);
}

Frontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean) {
  WeightLimits whole;
  whole.upper.fill(1.0);
  return frontier_within_limits(n, cov, mean, whole);
}

}  // namespace qv::optimiser
