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

// a / b, or NaN (shown as "N/A") when b is 0: a figure that has no value.
double quotient_or_undefined(double a, double b);

}  // namespace qv::optimiser
