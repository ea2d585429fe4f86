// Whether the investments' returns can be told apart at all. Two copies of
// one series, or a series that is an exact mix of others, make the sample
// covariance matrix singular; the three decimals of the client files round
// that singularity away, so the inversion alone would go on to split a
// holding between the copies. The check therefore looks at the statistics as
// computed, before any rounding.
#pragma once

#include "model/working_state.h"

namespace qv::optimiser {

enum class ReturnsRank { full, deficient };

// Below this smallest pivot the investments count as linearly dependent.
// Exact copies and exact mixes leave about 1e-7 (single-precision rounding
// of the statistics); series that are merely alike stay far above it.
inline constexpr double kSmallestSeparablePivot = 1e-5;

// The smallest pivot of the LDL' factorisation, without exchanges, of the
// correlation matrix of investments 1..vbls, formed in double from the
// sample covariances covdat (after the division by wght). 0 when a variance
// is zero, negative or not finite: such a series tells nothing apart. With
// fewer than two investments there is nothing to separate, and it is 1.
double smallest_correlation_pivot(const WorkingState& ws);

// `deficient` when the smallest pivot is below kSmallestSeparablePivot (or
// is not a number).
ReturnsRank returns_rank(const WorkingState& ws);

}  // namespace qv::optimiser
