// Random frontier problems with random feasible limits on each weight, the
// tables the tests of the frontier within limits share with their oracle.
#pragma once

#include <random>

#include "model/asset_vectors.h"

namespace qv::testing {

struct LimitedCase {
  int n = 0;
  AssetMatrix cov{};
  AssetVector mean{};
  AssetVector lower{};
  AssetVector upper{};
};

// The shape of the limits of a case.
enum class LimitKind {
  loose,           // each minimum and maximum drawn at random, whole percents
  some_fixed,      // as loose, with one or two weights fixed (minimum = maximum)
  minimums_whole,  // the minimums add up to exactly 100%
  maximums_whole,  // the maximums add up to exactly 100%
  tight,           // maximums adding up to a little over 100%, so most weights meet a limit
  filled_exactly,  // the highest means filled to their maximums leave exactly the other minimums:
                   // the highest-return corner holds no weight strictly within its limits
};

// Case number `k` of `kind` with n investments; the same arguments give the
// same case.
LimitedCase limited_case(int n, LimitKind kind, unsigned k);

}  // namespace qv::testing
