// The engine against the reference kernel of the benchmark, an independent
// plain-loop writing of the same arithmetic that rounds the client files'
// three-decimal forms as numbers: every figure of the statistics, the plan,
// the efficient sets, the optimum portfolios and a model must agree bit for
// bit, on the benchmark's returns and on a fixed series of random ones.
#include <gtest/gtest.h>

#include "plan_run.h"

namespace qv::bench {
namespace {

TEST(EngineReference, EveryFigureAgreesBitForBit) {
  const Agreement agreement = engine_and_reference_agree(250);
  EXPECT_EQ(agreement.first_difference, "");
  // Random returns of 2 to 9 investments mostly form a plan; the few that
  // are refused are no comparison at all.
  EXPECT_GT(agreement.compared, 3 + 250 * 8 / 2);
}

}  // namespace
}  // namespace qv::bench
