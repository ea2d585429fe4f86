// The reference for the engine's speed: the whole plan's arithmetic in the
// engine's order, written as plain loops over float arrays, with the client
// files' three-decimal forms rounded as numbers instead of written and read
// back as text. As a careful hand-written kernel would, it runs independent
// sums side by side (the series' means, the cross products, the ten sets'
// and ten portfolios' risks), each still over its terms in the engine's
// order, and forms each cross-product pair once. It gives the engine's
// figures bit for bit (the benchmark checks that before it times anything),
// so the engine can be held to it.
#pragma once

#include "plan_figures.h"

namespace qv::bench {

struct ReferenceInputs {
  int n = 0;  // investments, 2..9
  float returns[11][11] = {};  // [investment][period], fractions
  float sp[11] = {}, tbl[11] = {};
  // The model's entries in percent, as the fields read: money-market share
  // and return, S&P and Treasury-bill returns.
  double mm_share = 0, mm_return = 0, sp_return = 0, tbl_return = 0;
};

void reference_whole_plan(const ReferenceInputs& in, PlanFigures& out);

}  // namespace qv::bench
