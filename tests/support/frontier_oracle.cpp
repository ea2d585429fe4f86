#include "support/frontier_oracle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace qv::testing {

namespace {

using Matrix = std::vector<std::vector<double>>;

// Gaussian elimination with partial pivoting; false when a pivot vanishes
// against the size of its column.
bool dense_solve(Matrix a, std::vector<double> b, std::vector<double>& x) {
  const int m = static_cast<int>(b.size());
  for (int col = 0; col < m; ++col) {
    int pivot = col;
    double column_size = 0;
    for (int r = col; r < m; ++r) {
      column_size = std::max(column_size, std::fabs(a[r][col]));
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    if (column_size == 0 || std::fabs(a[pivot][col]) < 1e-300) return false;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (int r = col + 1; r < m; ++r) {
      const double f = a[r][col] / a[col][col];
      for (int k = col; k < m; ++k) a[r][k] -= f * a[col][k];
      b[r] -= f * b[col];
    }
  }
  x.assign(m, 0.0);
  for (int r = m - 1; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < m; ++k) s -= a[r][k] * x[k];
    x[r] = s / a[r][r];
  }
  return true;
}

// Least variance with the weights of `held` free, the others zero, the
// weights adding up to one and, when `with_return`, mean return r. The
// stationarity rows 2 V w - lambda - gamma mu = 0 and the constraint rows
// form one square system.
bool equality_optimum(const FrontierCase& c, const std::vector<int>& held, bool with_return, double r,
                      AssetVector& w) {
  const int m = static_cast<int>(held.size());
  const int size = m + (with_return ? 2 : 1);
  Matrix a(size, std::vector<double>(size, 0.0));
  std::vector<double> rhs(size, 0.0);
  for (int p = 0; p < m; ++p) {
    for (int q = 0; q < m; ++q) a[p][q] = 2.0 * c.cov[held[p]][held[q]];
    a[p][m] = a[m][p] = 1.0;
    if (with_return) a[p][m + 1] = a[m + 1][p] = c.mean[held[p]];
  }
  rhs[m] = 1.0;
  if (with_return) rhs[m + 1] = r;
  std::vector<double> x;
  if (!dense_solve(a, rhs, x)) return false;
  w = AssetVector{};
  for (int p = 0; p < m; ++p) w[held[p]] = x[p];
  return true;
}

}  // namespace

double portfolio_variance(const FrontierCase& c, const AssetVector& w) {
  double v = 0;
  for (int i = 1; i <= c.n; ++i)
    for (int j = 1; j <= c.n; ++j) v += w[i] * c.cov[i][j] * w[j];
  return v;
}

OracleOptimum brute_force_optimum(const FrontierCase& c, double r) {
  OracleOptimum best;
  double spread = 0;
  for (int i = 1; i <= c.n; ++i) spread = std::max(spread, std::fabs(c.mean[i] - r));
  const double same = 1e-12 * (std::fabs(r) + spread);
  for (unsigned mask = 1; mask < (1u << c.n); ++mask) {
    std::vector<int> held;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (int i = 1; i <= c.n; ++i)
      if (mask & (1u << (i - 1))) {
        held.push_back(i);
        lo = std::min(lo, c.mean[i]);
        hi = std::max(hi, c.mean[i]);
      }
    AssetVector w;
    // Held means all alike: the return constraint either holds for every mix
    // (and is dropped) or for none.
    const bool alike = hi - lo <= same;
    if (alike && std::fabs(lo - r) > same) continue;
    if (!equality_optimum(c, held, !alike, r, w)) continue;
    bool long_only = true;
    for (int i : held) long_only = long_only && w[i] >= -1e-12;
    if (!long_only) continue;
    const double v = portfolio_variance(c, w);
    if (!best.feasible || v < best.variance) best = OracleOptimum{true, v, w};
  }
  return best;
}

std::string kkt_violation(const FrontierCase& c, const AssetVector& w, double tolerance) {
  double scale = 0;
  for (int i = 1; i <= c.n; ++i) scale = std::max(scale, c.cov[i][i]);
  const double tol = tolerance * scale;
  AssetVector vw{};
  for (int i = 1; i <= c.n; ++i)
    for (int j = 1; j <= c.n; ++j) vw[i] += c.cov[i][j] * w[j];

  // A weight this small counts as zero: it sits on its bound.
  const double held_floor = 1e-9;
  int m = 0;
  double s_mu = 0, s_mu2 = 0, s_v = 0, s_mv = 0;
  double mu_lo = std::numeric_limits<double>::infinity(), mu_hi = -mu_lo;
  for (int i = 1; i <= c.n; ++i) {
    if (w[i] <= held_floor) continue;
    ++m;
    s_mu += c.mean[i];
    s_mu2 += c.mean[i] * c.mean[i];
    s_v += vw[i];
    s_mv += c.mean[i] * vw[i];
    mu_lo = std::min(mu_lo, c.mean[i]);
    mu_hi = std::max(mu_hi, c.mean[i]);
  }
  std::ostringstream why;
  if (m == 0) return "no weight held";

  double mean_spread = 0;
  for (int i = 1; i <= c.n; ++i)
    for (int j = 1; j <= c.n; ++j) mean_spread = std::max(mean_spread, std::fabs(c.mean[i] - c.mean[j]));

  if (mu_hi - mu_lo > 1e-9 * mean_spread) {
    // gamma is fixed by the held investments: least squares over them.
    const double det = m * s_mu2 - s_mu * s_mu;
    const double lambda = (s_mu2 * s_v - s_mu * s_mv) / det;
    const double gamma = (m * s_mv - s_mu * s_v) / det;
    if (gamma < -tol / mean_spread) why << "return multiplier " << gamma << " < 0; ";
    for (int i = 1; i <= c.n; ++i) {
      const double gap = vw[i] - lambda - gamma * c.mean[i];
      if (w[i] > held_floor && std::fabs(gap) > tol) why << "held " << i << " off by " << gap << "; ";
      if (w[i] <= held_floor && gap < -tol) why << "left-out " << i << " should be held, gap " << gap << "; ";
    }
    return why.str();
  }

  // The held means are alike, so (Vw)_i is one value q over them and gamma
  // may lie anywhere in an interval that the left-out investments bound.
  const double q = s_v / m;
  const double mu = s_mu / m;
  double gamma_lo = 0, gamma_hi = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= c.n; ++i) {
    if (w[i] > held_floor) {
      if (std::fabs(vw[i] - q) > tol) why << "held " << i << " off by " << vw[i] - q << "; ";
      continue;
    }
    const double dm = c.mean[i] - mu;
    const double gap = vw[i] - q;  // must be >= gamma dm
    if (std::fabs(dm) <= 1e-9 * mean_spread) {
      if (gap < -tol) why << "left-out " << i << " of the same mean should be held, gap " << gap << "; ";
    } else if (dm < 0) {
      gamma_lo = std::max(gamma_lo, (gap + tol) / dm);
    } else {
      gamma_hi = std::min(gamma_hi, (gap + tol) / dm);
    }
  }
  if (gamma_lo > gamma_hi) why << "no return multiplier fits: " << gamma_lo << " > " << gamma_hi << "; ";
  return why.str();
}

}  // namespace qv::testing
