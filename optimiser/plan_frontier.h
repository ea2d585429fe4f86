// The exact frontier of a plan's own figures, long-only or within the
// client's limits on each weight: what the ten sets, the tangency portfolio
// and the report page's frontier lines are taken from.
#pragma once

#include <optional>

#include "model/client_settings.h"
#include "model/plan_state.h"
#include "optimiser/critical_line.h"

namespace qv::optimiser {

// The figures a frontier of the plan is made from: the means of the
// constraint row and V before inversion, in plan scale, as the sets use them.
struct FrontierInputs {
  int n = 0;
  AssetMatrix cov{};
  AssetVector mean{};
};
FrontierInputs frontier_inputs(const PlanState& plan);

// The limits of a client's settings for investments 1..n, in the plan's
// order: each limit exactly as the settings hold it, in hundredths of a
// percent.
WeightLimits weight_limits(const ClientSettings& settings, int n);

// The plan's frontier after a set-up whose first inversion succeeded: within
// `limits` when given, else long-only.
Frontier plan_frontier(const PlanState& plan, const std::optional<WeightLimits>& limits = std::nullopt);

}  // namespace qv::optimiser
