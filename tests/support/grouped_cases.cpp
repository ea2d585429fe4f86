#include "support/grouped_cases.h"

#include <algorithm>
#include <random>
#include <vector>

namespace qv::testing {

namespace {

// Whole percents adding up to exactly 100, one per investment.
std::vector<int> portfolio_percents(std::mt19937& gen, int n) {
  std::vector<int> cuts{0, 100};
  std::uniform_int_distribution<int> at(0, 100);
  for (int i = 1; i < n; ++i) cuts.push_back(at(gen));
  std::sort(cuts.begin(), cuts.end());
  std::vector<int> w(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) w[static_cast<std::size_t>(i)] = cuts[static_cast<std::size_t>(i)] - cuts[static_cast<std::size_t>(i - 1)];
  return w;
}

double percent(int p) { return p / 100.0; }

}  // namespace

GroupedCase grouped_case(int n, GroupKind kind, unsigned k) {
  GroupedCase c;
  // The table of a loose case of the limits on weights alone, its limits
  // drawn again here.
  c.table = limited_case(n, LimitKind::loose, 50000u + 97u * static_cast<unsigned>(kind) + k);
  std::mt19937 gen(6151u * static_cast<unsigned>(n) + 193u * static_cast<unsigned>(kind) + 100003u * k);
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  LimitedCase& t = c.table;
  optimiser::WeightGroups& g = c.groups;
  const std::vector<int> w = portfolio_percents(gen, n);
  auto wp = [&](int i) { return w[static_cast<std::size_t>(i)]; };

  // Limits on each weight around the portfolio: `spread` percent either side.
  auto weight_limits = [&](int spread) {
    for (int i = 1; i <= n; ++i) {
      t.lower[i] = percent(std::max(0, wp(i) - draw(0, spread)));
      t.upper[i] = percent(std::min(100, wp(i) + draw(0, spread)));
    }
  };
  // Each investment in one of `count` groups or none, at random.
  auto assign = [&](int count, bool everyone) {
    g.count = count;
    for (int i = 1; i <= n; ++i) g.of[i] = everyone ? draw(1, count) : draw(0, count);
  };
  auto sum_of = [&](int group) {
    int s = 0;
    for (int i = 1; i <= n; ++i)
      if (g.of[i] == group) s += wp(i);
    return s;
  };
  // Group limits around the portfolio's sums.
  auto group_limits = [&](int spread) {
    for (int q = 1; q <= g.count; ++q) {
      const int s = sum_of(q);
      g.lower[q] = percent(std::max(0, s - draw(0, spread)));
      g.upper[q] = percent(std::min(100, s + draw(0, spread)));
    }
  };

  switch (kind) {
    case GroupKind::loose:
    case GroupKind::shared_means:
      weight_limits(40);
      assign(draw(1, std::min(4, n)), false);
      group_limits(15);
      if (kind == GroupKind::shared_means)
        for (int i = 2; i <= n; ++i)
          if (draw(0, 9) < 4) t.mean[i] = t.mean[draw(1, i - 1)];
      break;
    case GroupKind::tight:
      weight_limits(25);
      assign(draw(1, std::min(4, n)), draw(0, 1) == 1);
      group_limits(2);
      break;
    case GroupKind::equal_limits:
      weight_limits(30);
      assign(draw(1, std::min(4, n)), false);
      group_limits(10);
      g.lower[1] = g.upper[1] = percent(sum_of(1));
      break;
    case GroupKind::group_of_one: {
      weight_limits(40);
      assign(std::min(3, n), false);
      for (int i = 1; i <= n; ++i)
        if (g.of[i] == 1) g.of[i] = 0;
      g.of[draw(1, n)] = 1;
      group_limits(8);
      break;
    }
    case GroupKind::weights_slack:
      for (int i = 1; i <= n; ++i) {
        t.lower[i] = 0;
        t.upper[i] = percent(draw(std::max(wp(i), 50), 100));
      }
      assign(draw(1, std::min(4, n)), true);
      group_limits(5);
      break;
    case GroupKind::covering: {
      weight_limits(50);
      g.count = 2;
      for (int i = 1; i <= n; ++i) g.of[i] = i % 2 == 0 ? 1 : 2;
      g.of[1] = 1;
      if (n > 1) g.of[2] = 2;
      const int bonds = sum_of(1) - draw(0, 10);
      g.lower[1] = percent(std::max(0, bonds));
      g.upper[1] = 1.0;
      g.lower[2] = 0.0;
      g.upper[2] = percent(100 - std::max(0, bonds));
      break;
    }
    case GroupKind::one_mix: {
      // Group 1's members may hold no more than the portfolio, and the group
      // at least all of it; group 2's no less, and the group no more; the
      // rest are fixed.
      g.count = 2;
      for (int i = 1; i <= n; ++i) g.of[i] = 1 + static_cast<int>(gen() % 3u) % 3;
      int fill = 0;
      int keep = 0;
      for (int i = 1; i <= n; ++i) {
        if (g.of[i] == 3) {
          g.of[i] = 0;
          t.lower[i] = t.upper[i] = percent(wp(i));
        } else if (g.of[i] == 1) {
          t.lower[i] = 0;
          t.upper[i] = percent(wp(i));
          fill += wp(i);
        } else {
          t.lower[i] = percent(wp(i));
          t.upper[i] = percent(std::min(100, wp(i) + draw(1, 30)));
          keep += wp(i);
        }
      }
      g.lower[1] = percent(fill);
      g.upper[1] = 1.0;
      g.lower[2] = 0.0;
      g.upper[2] = percent(keep);
      break;
    }
    case GroupKind::filled_exactly: {
      // By falling mean: the best two or three in group 1, whose most is
      // the best one's most and the others' least; the next two or three in
      // group 2, whose least is its best one's most and the others' least.
      weight_limits(30);
      std::vector<int> order;
      for (int i = 1; i <= n; ++i) order.push_back(i);
      std::sort(order.begin(), order.end(), [&](int a, int b) { return t.mean[a] > t.mean[b]; });
      g.count = n >= 4 ? 2 : 1;
      const int size = std::max(2, std::min(3, n / 2));
      for (int q = 1; q <= g.count; ++q) {
        double least_of_others = 0;
        const int best = order[static_cast<std::size_t>((q - 1) * size)];
        for (int m = 0; m < size && (q - 1) * size + m < n; ++m) {
          const int i = order[static_cast<std::size_t>((q - 1) * size + m)];
          g.of[i] = q;
          if (i != best) least_of_others += t.lower[i];
        }
        const double full = t.upper[best] + least_of_others;
        g.lower[q] = q == 1 ? 0.0 : full;
        g.upper[q] = q == 1 ? full : 1.0;
      }
      // Limits that leave no portfolio are loosened at the weights in none.
      if (!optimiser::limits_feasible(n, c.limits()))
        for (int i = 1; i <= n; ++i)
          if (g.of[i] == 0) {
            t.lower[i] = 0;
            t.upper[i] = 1;
          }
      break;
    }
    case GroupKind::perhaps_infeasible:
      weight_limits(30);
      assign(draw(1, std::min(4, n)), draw(0, 1) == 1);
      group_limits(10);
      for (int q = 1; q <= g.count; ++q) {
        if (draw(0, 2) == 0) g.lower[q] = std::min(1.0, g.lower[q] + percent(draw(0, 40)));
        if (draw(0, 2) == 0) g.upper[q] = std::max(0.0, g.upper[q] - percent(draw(0, 40)));
        if (g.lower[q] > g.upper[q]) std::swap(g.lower[q], g.upper[q]);
      }
      break;
  }
  return c;
}

}  // namespace qv::testing
