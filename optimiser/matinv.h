// In-place inversion of the plan's work matrix p[1..n][1..n].
#pragma once

#include "model/plan_state.h"

namespace qv::optimiser {

// Which pivots the inversion accepts. Both matrices the plan inverts are
// covariance-like and must be positive definite; a negative pivot there means
// rounding has left a matrix that no minimum-variance portfolio exists for.
enum class Pivots { nonzero, positive };

// Gauss-Jordan elimination in place, pivots on the diagonal in order 1..n and
// no row exchanges, of order plan.n. Returns false, and stops at once, when a
// pivot is not finite, is zero or too small against the matrix's largest entry
// for single precision to resolve (or, with Pivots::positive, is not
// positive); p then holds a half-finished elimination that must not be used.
// Entries outside rows and columns 1..n are never touched.
bool matinv(PlanState& plan, Pivots accept = Pivots::nonzero);

}  // namespace qv::optimiser
