// Random frontier problems with limits on each weight and on groups of
// weights, the tables the tests of the frontier within group limits share
// with their oracle (grouped_frontier_oracle.py).
#pragma once

#include "optimiser/critical_line.h"
#include "support/limited_cases.h"

namespace qv::testing {

struct GroupedCase {
  LimitedCase table;
  optimiser::WeightGroups groups;
  optimiser::WeightLimits limits() const { return {table.lower, table.upper, groups}; }
};

// The shape of a case's limits. Every kind but `perhaps_infeasible` is drawn
// around a portfolio that meets it, so some portfolio always does.
enum class GroupKind {
  loose,               // one to four groups, each limit a few percent either side of the portfolio drawn
  tight,               // the same within a percent or two, so that many limits bind
  equal_limits,        // a group's least and most equal
  group_of_one,        // a group holding a single investment, beside others
  weights_slack,       // wide limits on each weight inside narrow group limits
  covering,            // two groups holding every investment: bonds at least L, equities at most 1 - L
  one_mix,             // limits that leave exactly one portfolio
  shared_means,        // as loose, with means shared between investments (ties at the highest return)
  filled_exactly,      // group limits met exactly as their members reach their own: at the highest return a
                       // group's sum stands at its most, or its least, with no member strictly within its limits
  perhaps_infeasible,  // limits moved at random, which may leave no portfolio
};

inline constexpr GroupKind kGroupKinds[] = {
    GroupKind::loose,    GroupKind::tight,   GroupKind::equal_limits, GroupKind::group_of_one,       GroupKind::weights_slack,
    GroupKind::covering, GroupKind::one_mix, GroupKind::shared_means, GroupKind::filled_exactly,
    GroupKind::perhaps_infeasible,
};

// Case number `k` of `kind` with n investments (2 to 10); the same arguments
// give the same case.
GroupedCase grouped_case(int n, GroupKind kind, unsigned k);

}  // namespace qv::testing
