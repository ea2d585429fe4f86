/*
 * Builds a reproducible random frontier problem: a covariance from made-up returns, random means,
 * and limits on each weight shaped by the kind asked for. One seeded generator feeds every draw in
 * turn, so adding, dropping or reordering a draw changes the figures after it. Loose limits are
 * drawn first whatever the kind; the switch then mends them or replaces them with parts cut from a
 * fixed total.
 */
#include "support/limited_cases.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::testing {

namespace {

// Whole percents a, b, ... drawn so that they add up to exactly `total`.
void split_percents(std::mt19937& gen, int n, int total, AssetVector& into) {
  // Parts are the gaps between sorted cuts: 0, 30, 75, 100 give 0.30, 0.45, 0.25. Equal cuts give
  // a zero part.
  std::vector<int> cuts{0, total};
  std::uniform_int_distribution<int> at(0, total);
  for (int i = 1; i < n; ++i) cuts.push_back(at(gen));
  std::sort(cuts.begin(), cuts.end());
  for (int i = 1; i <= n; ++i) into[i] = (cuts[i] - cuts[i - 1]) / 100.0;
}

}  // namespace

LimitedCase limited_case(int n, LimitKind kind, unsigned k) {
  std::mt19937 gen(7919u * static_cast<unsigned>(n) + 104729u * static_cast<unsigned>(kind) + k);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  LimitedCase c;
  c.n = n;
  // A covariance of ten made-up periods plus a ridge, so it is positive definite.
  double r[kMaxFrontierAssets + 1][12] = {};
  for (int i = 1; i <= n; ++i) {
    const double spread = 0.05 + 0.3 * unit(gen);
    c.mean[i] = 0.02 + 0.15 * unit(gen);
    for (double& x : r[i]) x = spread * (unit(gen) - 0.5);
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double s = 0;
      for (int t = 0; t < 12; ++t) s += r[i][t] * r[j][t];
      c.cov[i][j] = s / 11.0 + (i == j ? 0.002 : 0.0);
    }
  std::uniform_int_distribution<int> percent(0, 100);
  for (int i = 1; i <= n; ++i) {
    // Dividing by n keeps the minimums' sum within 100. With n = 4, draws of 50 and 60 give lo =
    // 12 and hi = 12 + 52 = 64.
    int lo = percent(gen) / n;
    int hi = lo + percent(gen) * (100 - lo) / 100;
    c.lower[i] = lo / 100.0;
    c.upper[i] = hi / 100.0;
  }
  // Draws that break a sum are brought back within it.
  auto mend = [&] {
    double lo = 0;
    double hi = 0;
    for (int i = 1; i <= n; ++i) {
      lo += c.lower[i];
      hi += c.upper[i];
    }
    // Maximums adding up to 0.80 over four investments each gain 0.05 + 0.01, making 1.04.
    if (hi < 1.0)
      for (int i = 1; i <= n; ++i) c.upper[i] = std::min(1.0, c.upper[i] + (1.0 - hi) / n + 0.01);
    if (lo > 1.0) c.lower = AssetVector{};
  };
  switch (kind) {
    case LimitKind::loose:
      mend();
      break;
    case LimitKind::some_fixed: {
      mend();
      const int fixed = 1 + static_cast<int>(gen() % 2);
      for (int f = 0; f < fixed && f < n - 1; ++f) {
        const int i = 1 + static_cast<int>(gen() % static_cast<unsigned>(n));
        // The fixed weight never exceeds its old minimum, so the minimums' sum cannot grow; the
        // maximums' sum can fall, hence the second mend.
        c.upper[i] = c.lower[i] = std::min(c.lower[i], 0.2 / fixed);
      }
      mend();
      break;
    }
    case LimitKind::minimums_whole:
      split_percents(gen, n, 100, c.lower);
      for (int i = 1; i <= n; ++i) c.upper[i] = std::min(1.0, c.lower[i] + percent(gen) / 100.0);
      break;
    case LimitKind::maximums_whole:
      split_percents(gen, n, 100, c.upper);
      // A maximum of 0.40 and a draw of 50 give a minimum of 0.20.
      for (int i = 1; i <= n; ++i) c.lower[i] = std::floor(c.upper[i] * percent(gen)) / 100.0;
      break;
    case LimitKind::tight:
      split_percents(gen, n, 100 + n * 3, c.upper);
      // Halving holds each minimum to at most half its maximum.
      for (int i = 1; i <= n; ++i) c.lower[i] = std::floor(c.upper[i] * percent(gen) / 2) / 100.0;
      break;
    case LimitKind::filled_exactly: {
      // Investments by falling mean; the first `top` of them take their
      // maximums, the rest their minimums, adding up to exactly 100%.
      std::vector<int> order(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
      std::sort(order.begin(), order.end(), [&](int a, int b) { return c.mean[a] > c.mean[b]; });
      // From 1 to n - 1, so both sides have a member; n must be at least 2.
      const int top = 1 + static_cast<int>(gen() % static_cast<unsigned>(n - 1));
      AssetVector share{};
      split_percents(gen, n, 100, share);
      for (int k = 0; k < n; ++k) {
        const int i = order[static_cast<std::size_t>(k)];
        if (k < top) {
          c.upper[i] = share[k + 1];
          c.lower[i] = std::floor(share[k + 1] * percent(gen)) / 100.0;
        } else {
          c.lower[i] = share[k + 1];
          c.upper[i] = std::min(1.0, share[k + 1] + 0.05 + percent(gen) / 200.0);
        }
      }
      break;
    }
  }
  return c;
}

}  // namespace qv::testing
