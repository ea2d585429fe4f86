// The statistics engine: means, betas, alphas, cross-product sums and
// correlations of the return series, in single precision.
#pragma once

#include "driver/working_state.h"

namespace qv::stats {

void subavg(WorkingState& ws);
void xspavg(WorkingState& ws);
void xtblavg(WorkingState& ws);
void xbeta(WorkingState& ws);
void xalpha(WorkingState& ws);
void subvar(WorkingState& ws);
void subcor(WorkingState& ws);

}  // namespace qv::stats
