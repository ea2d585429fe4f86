#include <gtest/gtest.h>

#include <cfloat>
#include <initializer_list>
#include <limits>
#include <optional>

#include "optimiser/matinv.h"

namespace qv::optimiser {
namespace {

// A matrix filled with a marker outside the leading block and with `rows`
// inside it, and the order of that block.
struct Square {
  PlanMatrix p = {};
  int n = 0;
};

Square square(std::initializer_list<std::initializer_list<float>> rows) {
  Square m;
  for (auto& row : m.p)
    for (float& entry : row) entry = -7.5f;
  int i = 1;
  for (auto row : rows) {
    int j = 1;
    for (float entry : row) m.p[i][j++] = entry;
    ++i;
  }
  m.n = static_cast<int>(rows.size());
  return m;
}

// Inverts m in place as the set-up once did: true when it has an inverse.
bool invert(Square& m, Pivots accept = Pivots::nonzero) {
  const std::optional<PlanMatrix> inverse = matinv(m.p, m.n, accept);
  if (inverse) m.p = *inverse;
  return inverse.has_value();
}

TEST(OptimiserMatinv, OrderZeroChangesNothing) {
  Square plan = square({});
  plan.p[1][1] = 4.0f;
  EXPECT_TRUE(invert(plan));
  EXPECT_EQ(plan.p[1][1], 4.0f);
}

TEST(OptimiserMatinv, OrderOneTakesTheReciprocal) {
  Square plan = square({{4.0f}});
  EXPECT_TRUE(invert(plan));
  EXPECT_FLOAT_EQ(plan.p[1][1], 0.25f);
}

TEST(OptimiserMatinv, DiagonalMatrixIsInvertedEntryByEntry) {
  Square plan = square({{2, 0, 0}, {0, 4, 0}, {0, 0, 0.5f}});
  ASSERT_TRUE(invert(plan, Pivots::positive));
  EXPECT_FLOAT_EQ(plan.p[1][1], 0.5f);
  EXPECT_FLOAT_EQ(plan.p[2][2], 0.25f);
  EXPECT_FLOAT_EQ(plan.p[3][3], 2.0f);
  EXPECT_EQ(plan.p[1][2], 0.0f);
  EXPECT_EQ(plan.p[3][1], 0.0f);
}

TEST(OptimiserMatinv, InvertsAFullMatrixAndLeavesEverythingOutsideItAlone) {
  const float a[3][3] = {{4, 1, 2}, {1, 3, 0.5f}, {2, 0.5f, 5}};
  Square plan = square({{4, 1, 2}, {1, 3, 0.5f}, {2, 0.5f, 5}});
  ASSERT_TRUE(invert(plan, Pivots::positive));
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      double product = 0;
      for (int j = 0; j < 3; ++j) product += a[i][j] * static_cast<double>(plan.p[j + 1][k + 1]);
      EXPECT_NEAR(product, i == k ? 1.0 : 0.0, 1e-6) << i << "," << k;
    }
  for (int i = 0; i < 13; ++i)
    for (int j = 0; j < 13; ++j)
      if (i == 0 || j == 0 || i > 3 || j > 3) {
        EXPECT_EQ(plan.p[i][j], -7.5f) << i << "," << j;
      }
}

TEST(OptimiserMatinv, ZeroDiagonalFailsAtTheFirstPivotWithoutTouchingTheMatrix) {
  // Non-singular, but without row exchanges the first pivot is 0.
  Square plan = square({{0, 1}, {1, 0}});
  EXPECT_FALSE(invert(plan));
  EXPECT_EQ(plan.p[1][1], 0.0f);
  EXPECT_EQ(plan.p[1][2], 1.0f);
  EXPECT_EQ(plan.p[2][1], 1.0f);
}

TEST(OptimiserMatinv, SingularMatricesAreReported) {
  // Exactly singular, and singular up to float rounding at the plan's scale.
  Square exact = square({{1, 2}, {2, 4}});
  EXPECT_FALSE(invert(exact));
  const float third = 1.0f / 3.0f;
  Square rounded = square({{1e-6f, third * 1e-6f, 2e-6f},
                                 {third * 1e-6f, third * third * 1e-6f, 2 * third * 1e-6f},
                                 {2e-6f, 2 * third * 1e-6f, 4e-6f}});
  EXPECT_FALSE(invert(rounded));
}

TEST(OptimiserMatinv, NegativePivotIsRefusedOnlyWhenPositiveDefinitenessIsAsked) {
  Square general = square({{1, 2}, {2, 1}});
  EXPECT_TRUE(invert(general, Pivots::nonzero));
  Square covariance = square({{1, 2}, {2, 1}});
  EXPECT_FALSE(invert(covariance, Pivots::positive));
}

TEST(OptimiserMatinv, NonFiniteEntriesAreReported) {
  Square plan = square({{1, 0}, {0, 1}});
  plan.p[2][1] = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(invert(plan));
}

// A pivot is refused when its size is at most order x 16 float rounding
// steps (FLT_EPSILON) of the largest figure that went into it. The second
// pivot of the block {{s, s}, {s, s x d}} is s x (d - 1), worked exactly in
// floats, and what went into it is s x max(d, 1): so d = 1 - T, with T that
// tolerance, lands exactly on it, and d = 1 + T just inside it (against
// s x (1 + T)); one float step further out is accepted either way. The
// rest of the matrix is the identity, whose pivots are 1.
TEST(OptimiserMatinv, APivotIsRefusedWithinSixteenRoundingStepsPerOrderOfWhatWentIntoIt) {
  struct Case {
    float d;
    Pivots accept;
    bool inverted;
  };
  for (int order : {2, 3, 10})
    for (float scale : {1.0f, 1024.0f, 0x1p-20f}) {
      const float tolerance = static_cast<float>(order) * 16.0f * FLT_EPSILON;
      const Case cases[] = {
          {1.0f - tolerance, Pivots::nonzero, false},                // on the tolerance
          {1.0f - tolerance - 0x1p-24f, Pivots::nonzero, true},      // a float step beyond it
          {1.0f + tolerance, Pivots::positive, false},               // just within it
          {1.0f + tolerance + 0x1p-23f, Pivots::positive, true},     // a float step beyond it
      };
      for (const Case& c : cases) {
        Square plan;
        plan.n = order;
        for (int i = 1; i <= order; ++i)
          for (int j = 1; j <= order; ++j) plan.p[i][j] = i == j ? 1.0f : 0.0f;
        plan.p[1][1] = plan.p[1][2] = plan.p[2][1] = scale;
        plan.p[2][2] = scale * c.d;
        EXPECT_EQ(invert(plan, c.accept), c.inverted) << "order " << order << " scale " << scale << " d " << c.d;
      }
    }
}

}  // namespace
}  // namespace qv::optimiser
