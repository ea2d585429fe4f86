// Working states whose variances a test sets by hand: the standard
// deviations the statistics engine keeps beside them.
#pragma once

#include <cmath>

#include "model/working_state.h"

namespace qv::testing {

// Each investment's deviation from covdat's diagonal, and the S&P's and
// Treasury bills' from spvar and tblvar, as the statistics engine forms them.
inline void keep_deviations(WorkingState& ws) {
  for (int k = 1; k <= kMaxInvestments; ++k) ws.deviation[k] = std::sqrt(static_cast<double>(ws.covdat[k][k]));
  ws.sp_deviation = std::sqrt(static_cast<double>(ws.spvar));
  ws.tbl_deviation = std::sqrt(static_cast<double>(ws.tblvar));
}

}  // namespace qv::testing
