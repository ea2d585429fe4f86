// The long-only frontier as computed before the walk took limits on each
// weight: the reference the walk within limits 0 and 1 must equal bit for bit.
#pragma once

#include "optimiser/long_only_frontier.h"

namespace qv::testing::reference {

optimiser::LongOnlyFrontier long_only_frontier(int n, const optimiser::AssetMatrix& cov,
                                               const optimiser::AssetVector& mean);

}  // namespace qv::testing::reference
