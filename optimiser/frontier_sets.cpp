/*
 * Reads portfolios off a frontier whose corners run from the highest return down to the
 * minimum-variance one. sets_within_limits either repeats one mix ten times or hands over to
 * frontier_sets, which copies its two ends from the corners and asks weights_at_return for the
 * eight between. A frontier that is not formed leaves the sets unformed.
 */
#include "optimiser/frontier_sets.h"

#include <algorithm>

namespace qv::optimiser {

bool weights_at_return(const Frontier& frontier, double r, AssetVector& w) {
  if (!frontier.formed() || frontier.corners < 1) return false;
  // Negating the whole test refuses a NaN return too.
  if (!(r <= frontier.highest_return().ret && r >= frontier.minimum_variance().ret)) return false;
  for (int k = 0; k + 1 < frontier.corners; ++k) {
    const FrontierCorner& hi = frontier.corner[k];
    const FrontierCorner& lo = frontier.corner[k + 1];
    // Returns fall as k grows, so the first lower corner not above r closes the segment: with
    // corners at 0.12, 0.08 and 0.05, r = 0.06 skips one segment and gets t = 1/3 in the next.
    if (r < lo.ret) continue;
    const double width = hi.ret - lo.ret;
    const double t = width > 0 ? std::min(1.0, (r - lo.ret) / width) : 0.0;
    w = AssetVector{};
    for (int i = 1; i <= frontier.n; ++i) w[i] = lo.w[i] + t * (hi.w[i] - lo.w[i]);
    return true;
  }
  w = frontier.minimum_variance().w;
  return true;
}

FrontierSets frontier_sets(const Frontier& frontier) {
  FrontierSets sets;
  if (!frontier.formed() || frontier.corners < 1) return sets;
  const FrontierCorner& highest = frontier.highest_return();
  const FrontierCorner& lowest = frontier.minimum_variance();
  const double r_hi = highest.ret;
  const double r_lo = std::min(lowest.ret, r_hi);
  sets.ret[1] = r_lo;
  sets.w[1] = lowest.w;
  // The ends are the corners themselves, not interpolations that rounding
  // could put a hair outside the range.
  for (int k = 2; k < kFrontierSets; ++k) {
    sets.ret[k] = r_lo + (k - 1) * (r_hi - r_lo) / (kFrontierSets - 1);
    if (!weights_at_return(frontier, sets.ret[k], sets.w[k])) return FrontierSets{};
  }
  sets.ret[kFrontierSets] = r_hi;
  sets.w[kFrontierSets] = highest.w;
  sets.formed = true;
  return sets;
}

SetsWithinLimits sets_within_limits(const Frontier& frontier) {
  SetsWithinLimits result;
  result.outcome = frontier.outcome;
  if (!frontier.formed() || frontier.corners < 1) return result;
  const FrontierCorner& lowest = frontier.minimum_variance();
  if (frontier.highest_return().ret - lowest.ret <= kSingleMixReturn) {
    result.single_mix = true;
    for (int k = 1; k <= kFrontierSets; ++k) {
      result.sets.ret[k] = lowest.ret;
      result.sets.w[k] = lowest.w;
    }
    result.sets.formed = true;
    return result;
  }
  result.sets = frontier_sets(frontier);
  // An ok outcome promises formed sets, so a failed interpolation has to replace it.
  if (!result.sets.formed) result.outcome = FrontierOutcome::no_convergence;
  return result;
}

}  // namespace qv::optimiser
