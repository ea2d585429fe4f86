// The variance of the minimum-variance portfolio for a required return, from
// the frontier coefficients and the full covariance matrix.
#pragma once

#include "model/plan_state.h"

namespace qv::optimiser {

// Weight of investment i at the required return (plan scale):
// c[i][1] x t[1] + c[i][2] x required_return.
double frontier_weight(const PlanState& plan, int i, double required_return);

// Adds w'Vw at the required return to plan.vr, with V the covariance matrix
// before inversion (plan.v), so the covariances between investments count.
void accumulate_variance(PlanState& plan, double required_return);

// Adds w'Vw for the stored long-only weights of set k (lowgt[.][k]) to
// plan.vr, in the same order and precision as accumulate_variance.
void accumulate_stored_variance(PlanState& plan, int k);

// The variances w'Vw of the ten portfolios at these required returns, each
// summed from 0 exactly as accumulate_variance sums one: the same terms in
// the same order, each step rounded to single precision. The ten sums run
// side by side, so the processor never waits on the rounding of one.
constexpr int kPortfoliosAtOnce = 10;
void portfolio_variances(const PlanState& plan, const double (&required_returns)[kPortfoliosAtOnce],
                         float (&variances)[kPortfoliosAtOnce]);

// a / b, or NaN (shown as "N/A") when b is 0: a figure that has no value.
double quotient_or_undefined(double a, double b);

}  // namespace qv::optimiser
