// The variance of a portfolio from its weights and the full covariance
// matrix, so that the covariances between investments count.
#pragma once

#include "model/limits.h"
#include "model/plan_state.h"

namespace qv::optimiser {

// Weights of investments 1..n, element 0 unused, in double as the risk sums
// multiply them.
using InvestmentWeights = double[kMaxInvestments + 1];

// Weight of investment i at the required return (plan scale):
// c[i][1] x t[1] + c[i][2] x required_return.
double frontier_weight(const PlanState& plan, int i, double required_return);

// w'Vw for weights w[1..n], V the covariance matrix before inversion: over
// rows i and then columns j in increasing order, each term V[i][j] x w[i] x
// w[j] formed in double and the running sum rounded to single precision at
// every step.
float portfolio_variance(const PlanMatrix& v, int n, const InvestmentWeights& w);

// The variance of the closed-form portfolio at the required return.
float frontier_variance(const PlanState& plan, double required_return);

// The variance of set k of the stored weights, weights[.][k].
float set_variance(const PlanState& plan, const PortfolioWeights& weights, int k);

// a / b, or NaN (shown as "N/A") when b is 0: a figure that has no value.
double quotient_or_undefined(double a, double b);

}  // namespace qv::optimiser
