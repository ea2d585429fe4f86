// Reads frontiers from standard input and writes each one's tangency
// portfolio, for the oracle script tangency_oracle.py to check. A case:
//   n rate
//   the n means
//   the n x n covariance matrix, row by row
//   the number of corners K, then K rows of n weights, highest return first
// With K = 0 the long-only frontier of the figures is used. Output per case:
// "none", or "tangency" with the ratio and the n weights.
#include <cstdio>
#include <iostream>

#include "optimiser/critical_line.h"
#include "optimiser/tangency_portfolio.h"

using namespace qv;
using namespace qv::optimiser;

int main() {
  int n = 0;
  double rate = 0;
  while (std::cin >> n >> rate) {
    if (n < 1 || n > kMaxFrontierAssets) return 2;
    AssetVector mean{};
    AssetMatrix cov{};
    for (int i = 1; i <= n; ++i) std::cin >> mean[i];
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) std::cin >> cov[i][j];
    int corners = 0;
    std::cin >> corners;
    Frontier frontier;
    if (corners == 0) {
      frontier = long_only_frontier(n, cov, mean);
    } else {
      if (corners > kMaxFrontierCorners) return 2;
      frontier.outcome = FrontierOutcome::ok;
      frontier.n = n;
      frontier.corners = corners;
      for (int k = 0; k < corners; ++k) {
        FrontierCorner& c = frontier.corner[k];
        for (int i = 1; i <= n; ++i) std::cin >> c.w[i];
        for (int i = 1; i <= n; ++i) c.ret += mean[i] * c.w[i];
      }
    }
    if (!std::cin) return 2;
    const TangencyPortfolio t = tangency_portfolio(frontier, cov, mean, rate);
    if (!t.exists) {
      std::printf("none\n");
      continue;
    }
    std::printf("tangency %.17g", t.ratio);
    for (int i = 1; i <= n; ++i) std::printf(" %.17g", t.w[i]);
    std::printf("\n");
  }
  return 0;
}
