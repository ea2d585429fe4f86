// A frozen copy of the critical-line walk as it was before it took limits on
// each weight: it walks the long-only frontier alone. It is never changed, so
// that the walk of today, within limits 0 and 1 on every weight, can be held
// to its figures bit for bit; whatever the walk learns next (limits on
// groups of weights) must leave that equality standing.
#pragma once

#include "model/frontier.h"

namespace qv::testing::reference {

Frontier long_only_frontier(int n, const AssetMatrix& cov, const AssetVector& mean);

}  // namespace qv::testing::reference
