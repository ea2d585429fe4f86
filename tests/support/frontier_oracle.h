// Independent checks of a long-only frontier portfolio: a brute force over
// every set of held investments, and the optimality (KKT) conditions.
#pragma once

#include <string>

#include "model/asset_vectors.h"

namespace qv::testing {

struct FrontierCase {
  int n = 0;
  AssetMatrix cov{};
  AssetVector mean{};
};

struct OracleOptimum {
  bool feasible = false;
  double variance = 0;
  AssetVector w{};
};

// The least-variance long-only portfolio at return r by trying every
// non-empty set of held investments: on each, the problem with the weights
// outside it at zero and only the two equality constraints is one dense
// linear solve; the least variance among the solutions with no negative
// weight is the optimum. 2^n solves, so for small n only.
OracleOptimum brute_force_optimum(const FrontierCase& c, double r);

// w'Vw.
double portfolio_variance(const FrontierCase& c, const AssetVector& w);

// Empty when w, at return r, is optimal: multipliers lambda and gamma >= 0
// exist with (Vw)_i = lambda + gamma mu_i for every held investment and
// (Vw)_i >= lambda + gamma mu_i for the others, all within `tolerance` times
// the largest variance. Otherwise what fails.
std::string kkt_violation(const FrontierCase& c, const AssetVector& w, double tolerance);

}  // namespace qv::testing
