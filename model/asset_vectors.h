// Per-investment figures in double precision, numbered from 1 to n like the
// plan's arrays (element 0, and row and column 0 of a matrix, are not used):
// the means, covariances and weights of the exact frontier and of the
// recommended portfolio.
#pragma once

#include <array>

#include "model/limits.h"

namespace qv {

inline constexpr int kMaxFrontierAssets = kMaxInvestments;

using AssetVector = std::array<double, kMaxFrontierAssets + 1>;
using AssetMatrix = std::array<AssetVector, kMaxFrontierAssets + 1>;

}  // namespace qv
