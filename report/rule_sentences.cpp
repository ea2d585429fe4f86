#include "report/rule_sentences.h"

namespace qv::report {

namespace {

struct RuleSentence {
  SetsMethod method;
  const char* sentence;
};

constexpr RuleSentence kSentences[] = {
    {SetsMethod::closed_form, "Portfolios from the closed-form method, with every weight between 0% and 100%"},
    {SetsMethod::closed_form_from_minimum_variance,
     "Portfolios from the closed-form method, starting at the least-risk portfolio"},
    {SetsMethod::long_only, "Long-only portfolios, as asked for: every weight between 0% and 100%"},
    {SetsMethod::long_only_no_range,
     "Long-only portfolios: the closed-form method has no range of returns here that keeps every weight between "
     "0% and 100%"},
    {SetsMethod::long_only_no_efficient_set,
     "Long-only portfolios: the closed-form method has no efficient portfolio here with every weight between 0% "
     "and 100%"},
    {SetsMethod::long_only_unsolvable,
     "Long-only portfolios: the closed-form method cannot be solved for these investments"},
    {SetsMethod::within_limits, "Portfolios within the client's limits on each investment"},
    {SetsMethod::limits_one_mix, "The client's limits leave a single mix: every portfolio is that one"},
};

// Settings with no limit that binds: the frontier within them is the
// long-only one, and a single mix is the means' doing, not the limits'.
constexpr RuleSentence kWithoutLimits[] = {
    {SetsMethod::within_limits, "Long-only portfolios: every weight between 0% and 100%"},
    {SetsMethod::limits_one_mix,
     "A single mix: the mean returns leave no return to trade against risk, so every portfolio is the least-risk "
     "one"},
};

}  // namespace

const char* rule_sentence(SetsMethod method, bool limited) {
  if (!limited)
    for (const RuleSentence& row : kWithoutLimits)
      if (row.method == method) return row.sentence;
  for (const RuleSentence& row : kSentences)
    if (row.method == method) return row.sentence;
  // Every rule has its row; a rule without one still gets a true sentence.
  return "Optimum portfolios";
}

}  // namespace qv::report
