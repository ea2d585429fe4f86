// The recommendation's note lines: what rule made it, and that the client's
// limits bound only the part outside the money market.
#pragma once

#include <string>

#include "optimiser/recommended_portfolio.h"

namespace qv::plantext {

inline constexpr const char* kLimitsOutsideMoneyMarket = "LIMITS APPLY TO THE PART OUTSIDE THE MONEY MARKET";
inline constexpr const char* kNothingToInvest = "NOTHING TO INVEST";

// The note of the rule: the target, that there is none, that the target lies
// beyond the frontier's highest, or that nothing returns more than the rate.
std::string recommendation_note(const optimiser::RecommendedPortfolio& recommendation);

}  // namespace qv::plantext
