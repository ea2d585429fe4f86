// The inverse of a square matrix of the plan.
#pragma once

#include <optional>

#include "model/limits.h"

namespace qv::optimiser {

// Which pivots the inversion accepts. Both matrices the plan inverts are
// covariance-like and must be positive definite; a negative pivot there means
// rounding has left a matrix that no minimum-variance portfolio exists for.
enum class Pivots { nonzero, positive };

// The inverse of the leading block a[1..order][1..order], by Gauss-Jordan
// elimination with the pivots on the diagonal in order 1..order and no row
// exchanges, every entry rounded to single precision at each step; entries
// outside the block as a holds them. No inverse (nullopt) when a pivot is
// not finite, is zero or too small against the figures it was computed from
// for single precision to resolve (or, with Pivots::positive, is not
// positive), or when an entry is not finite.
std::optional<PlanMatrix> matinv(PlanMatrix a, int order, Pivots accept = Pivots::nonzero);

}  // namespace qv::optimiser
