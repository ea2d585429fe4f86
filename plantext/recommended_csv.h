// The recommended portfolio as CSV (the client's <code>-recommended.csv): the
// rate, the tangency portfolio's and the recommendation's figures, and per
// investment and for the money market the weights, the target amount (the
// weight's share of the whole), the amount held after the trades, what is
// held now, the trade, the units and the weight after the trades; cells
// where nothing applies are empty.
#pragma once

#include <string>

#include "model/plan_state.h"
#include "optimiser/plan_recommendation.h"

namespace qv::plantext {

std::string recommended_csv(const PlanState& plan, const optimiser::PlanRecommendation& recommendation);

}  // namespace qv::plantext
