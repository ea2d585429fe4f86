/*
 * Turns the rule that made a recommendation into one line of text for the reader. The rule alone
 * picks the wording, and the target or the frontier's highest figure is read only in the cases
 * that print it, each with two decimals and a percent sign.
 */
#include "plantext/recommendation_notes.h"

#include "model/fixed_text.h"

namespace qv::plantext {

namespace {

std::string percent(double value) { return fixed_text(value, 0, 2) + "%"; }

}  // namespace

std::string recommendation_note(const optimiser::RecommendedPortfolio& recommendation) {
  using optimiser::RecommendationRule;
  // There is no default case, so a compiler can warn when a new rule lacks its note; a value
  // outside the cases gets an empty note.
  switch (recommendation.rule) {
    case RecommendationRule::no_tangency:
      return "NO PORTFOLIO RETURNS MORE THAN THE RATE - ALL IN THE MONEY MARKET";
    case RecommendationRule::no_target:
      return "NO TARGET - THE TANGENCY PORTFOLIO";
    case RecommendationRule::target_risk:
      return "TARGET RISK " + percent(recommendation.target.percent);
    case RecommendationRule::target_return:
      return "TARGET RETURN " + percent(recommendation.target.percent);
    case RecommendationRule::risk_above_frontier:
      return "THE TARGET RISK IS ABOVE THE FRONTIER'S HIGHEST, " + percent(recommendation.frontier_highest_percent);
    case RecommendationRule::return_above_frontier:
      return "THE TARGET RETURN IS ABOVE THE FRONTIER'S HIGHEST, " +
             percent(recommendation.frontier_highest_percent);
  }
  return {};
}

}  // namespace qv::plantext
