// The tangency portfolio: the portfolio on a frontier with the largest excess
// return over a riskless rate per unit of risk, (mu'w - r) / sqrt(w'Vw).
//
// Between two neighbouring corners of the frontier the weights are linear,
// w0 + t (w1 - w0) for 0 <= t <= 1, so on each segment the ratio is
// (a + b t) / sqrt(c + 2 d t + e t^2) and its one stationary point is known
// in closed form. The best of every segment's ends and inner stationary
// point is the exact optimum: no search, no tolerance.
//
// Works on any frontier of this result type, long-only or within per
// investment limits: only its corners are read.
#pragma once

#include "model/frontier.h"

namespace qv::optimiser {

struct TangencyPortfolio {
  // False when the frontier is not formed or no portfolio on it returns more
  // than the rate: then there is no tangency and w is all zero.
  bool exists = false;
  AssetVector w{};
  double ret = 0;       // mu'w
  double variance = 0;  // w'Vw
  double ratio = 0;     // (mu'w - rate) / sqrt(w'Vw)
};

// cov and mean are the figures the frontier was made from (the ratio is
// measured with them), rate in the same units as the means.
TangencyPortfolio tangency_portfolio(const Frontier& frontier, const AssetMatrix& cov, const AssetVector& mean,
                                     double rate);

}  // namespace qv::optimiser
