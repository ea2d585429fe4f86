// The frontier portfolio of a given risk. Above the minimum-variance
// portfolio the risk rises with the return, so exactly one point of the
// frontier has each risk between the minimum variance and the highest-return
// corner's; on its segment the variance is a quadratic in the segment's
// parameter, solved in closed form.
#pragma once

#include "model/frontier.h"

namespace qv::optimiser {

// The weights of risk sqrt(variance) on the frontier (cov the matrix it was
// made from). A variance beyond either end gives that end's corner. False,
// and w untouched, when the frontier is not formed.
bool weights_at_variance(const Frontier& frontier, const AssetMatrix& cov, double variance, AssetVector& w);

}  // namespace qv::optimiser
