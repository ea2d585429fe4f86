// The real binary refusing a plan whose client files' figures, rounded to
// three decimals, give no valid risk matrix, while the statistics they came
// from do.
#include <gtest/gtest.h>

#include <string>

#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

// Nine volatile random series. An independent check (numpy, eigvalsh) of the
// sample covariance matrix of V1..V9 gives a least eigenvalue of +1.9e-5
// (fractions squared): positive definite. The matrix read back from AB  3
// and AB  4 after the run gives -7.6e-5: not positive definite.
TEST(RefusedPlans, RoundedFiguresWithoutAValidRiskMatrixAreNamedAsSuch) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_rounding_not_definite"));
  const PipedRun run = run_piped(dir, "AB\r9\rV1\rV2\rV3\rV4\rV5\rV6\rV7\rV8\rV9\rn    \r\r\r\r", "true");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string record = dir.read("alocdump");
  EXPECT_NE(record.find("THE CLIENT FILES' ROUNDED FIGURES GIVE NO VALID RISK MATRIX"), std::string::npos);
  EXPECT_EQ(record.find("TOO ALIKE"), std::string::npos);
  EXPECT_NE(dir.read("AB.html").find("ROUNDED FIGURES GIVE NO VALID RISK MATRIX"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
