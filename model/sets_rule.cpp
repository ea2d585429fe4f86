/*
 * Gives each way of forming the sets a string literal that the caller need not free, or nullptr
 * for the plain closed form, so a caller must test the result before printing it.
 */
#include "model/sets_rule.h"

namespace qv {

const char* sets_rule_line(SetsMethod method) {
  switch (method) {
    case SetsMethod::closed_form:
      return nullptr;
    case SetsMethod::closed_form_from_minimum_variance:
      return "CLOSED FORM, FROM THE MINIMUM-VARIANCE RETURN";
    case SetsMethod::long_only:
      return "LONG-ONLY EFFICIENT SETS";
    case SetsMethod::long_only_no_range:
      return "LONG-ONLY SETS - NO CLOSED-FORM RANGE KEEPS WEIGHTS IN 0..1";
    case SetsMethod::long_only_no_efficient_set:
      return "LONG-ONLY SETS - NO EFFICIENT CLOSED-FORM SET IN 0..1";
    case SetsMethod::long_only_unsolvable:
      return "LONG-ONLY SETS - THE CLOSED FORM CANNOT BE SOLVED";
    case SetsMethod::within_limits:
      return "EFFICIENT SETS WITHIN THE CLIENT'S LIMITS";
    case SetsMethod::limits_one_mix:
      return "THE CLIENT'S LIMITS LEAVE ONE MIX";
  }
  // Reached only by a value outside the enumerators, which is treated like the plain closed form.
  return nullptr;
}

}  // namespace qv
