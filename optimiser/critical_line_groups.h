// The critical-line walk within limits on groups of weights, before its
// first step: the group rows settled, and the corner of the highest return
// with the position the walk starts from there. Internal to the optimiser.
#pragma once

#include "model/asset_vectors.h"
#include "model/frontier.h"
#include "optimiser/critical_line.h"
#include "optimiser/walk_state.h"

namespace qv::optimiser::walk_state {

// Folds away what other limits already say, so that no two rows of the walk
// say one thing: a group of one investment becomes that investment's limits;
// a group whose limit its members can only meet at their own limits fixes
// them there; a group limit the budget and the other parts imply is dropped
// (the least as an infinite negative, the most as an infinite one); a group
// left without a limit is no group. The groups left are renumbered in order.
// The limits must be feasible.
void settle_groups(int n, WeightLimits& limits);

// The position at the highest-return corner within `p`'s limits and groups,
// optimal for every large enough multiplier: the highest return is a linear
// program, solved by filling the highest means first within the groups'
// limits; where it has more than one solution the walk starts from the one of
// least variance among them, found by walking their own frontier under
// made-up means. Sets p.top to the budget's price there and p.mu to the means
// less it.
FrontierOutcome start_within_groups(Problem& p, const AssetVector& mean, FreeSet& start);

}  // namespace qv::optimiser::walk_state
