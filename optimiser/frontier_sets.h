// Portfolios read off an exact frontier's corners: the weights at a required
// return, and the ten efficient sets.
#pragma once

#include <array>

#include "model/asset_vectors.h"
#include "model/frontier.h"

namespace qv::optimiser {

inline constexpr int kFrontierSets = 10;

// Highest and lowest return of a frontier no further apart than this (as a
// fraction) are one mix.
inline constexpr double kSingleMixReturn = 1e-9;

// The frontier's weights at the required return r, interpolated between the
// neighbouring corners. False, and w untouched, when the frontier is not
// formed or r lies outside [minimum-variance return, highest return].
bool weights_at_return(const Frontier& frontier, double r, AssetVector& w);

struct FrontierSets {
  bool formed = false;
  // Sets 1..10 (element 0 not used): set 1 is the minimum-variance
  // portfolio, set 10 the highest-return corner, and the returns between are
  // evenly spaced, both ends included.
  std::array<double, kFrontierSets + 1> ret{};
  std::array<AssetVector, kFrontierSets + 1> w{};  // w[k][i]: set k, investment i
};

// The ten efficient sets of a frontier.
FrontierSets frontier_sets(const Frontier& frontier);

struct SetsWithinLimits {
  FrontierOutcome outcome = FrontierOutcome::bad_count;
  // The limits leave a single mix: the highest return within them is no more
  // than kSingleMixReturn above the minimum-variance portfolio's, and all ten
  // sets are that portfolio.
  bool single_mix = false;
  FrontierSets sets;  // formed when outcome is ok
};

// The ten efficient sets of a frontier within limits: frontier_sets, or ten
// times the one mix.
SetsWithinLimits sets_within_limits(const Frontier& frontier);

}  // namespace qv::optimiser
