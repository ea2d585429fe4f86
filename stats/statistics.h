// The statistics engine: means, betas, alphas, cross-product sums and
// correlations of the return series, in single precision.
#pragma once

#include "model/working_state.h"

namespace qv::stats {

void subavg(WorkingState& ws);
void xspavg(WorkingState& ws);
void xtblavg(WorkingState& ws);
void xbeta(WorkingState& ws);
void xalpha(WorkingState& ws);
void subvar(WorkingState& ws);
void subcor(WorkingState& ws);
// Turns the cross-product sums of covdat into sample covariances: each
// divided by wght, the lower triangle mirrored from the upper.
void divide_covariance_sums(WorkingState& ws);

}  // namespace qv::stats
