#include "optimiser/plan_setup.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "model/covariance_layout.h"
#include "model/decimal_reading.h"
#include "model/fields.h"
#include "model/figure_format.h"
#include "model/fixed_text.h"
#include "model/working_state.h"
#include "optimiser/matinv.h"

namespace qv::optimiser {

namespace {

// A covariance slot holds the covariance x 100 in fractions; the plan's
// returns are fractions / 100, so its covariances are fractions / 10000.
float slot_to_plan_scale(double slot_value) { return static_cast<float>(slot_value / 1000000.0); }

// A figure the plan can work with in single precision.
bool usable(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// The client files hold "N/A" for a statistic without a value, and a file
// may hold a figure beyond single precision: either would spoil every
// figure of the plan.
bool returns_and_deviations_usable(const PlanState& plan) {
  for (int i = 1; i <= plan.n; ++i)
    if (!usable(plan.retin[i]) || !usable(plan.devin[i])) return false;
  return true;
}

// One block of covariance slots: for each column j, the rows
// first_row..last_row that are <= j, in the order the writers lay them out.
// Each value enters both mirror entries of v; then the slot text is put into
// its three-decimal form and that form enters below the diagonal. A text the
// writers made is in that form already, so for it nothing changes.
// False when a slot holds no usable figure ("N/A", or beyond single
// precision): the matrix is then not to be used.
bool read_covariance_block(PlanState& plan, PlanMatrix& v, int first_row, int last_row) {
  for (int j = 1; j <= plan.n; ++j)
    for (int i = first_row; i <= last_row && i <= j; ++i) {
      SlotText& slot = plan.covar[covariance_slot(i, j)];
      slot[sizeof slot - 1] = '\0';  // a slot text is at most 9 characters
      const std::string_view text(slot, std::strlen(slot));
      if (is_no_figure(text)) return false;
      const double value = decimal_text_value(text);
      if (!usable(value)) return false;
      const float entry = slot_to_plan_scale(value);
      v[j][i] = entry;
      v[i][j] = entry;
      const std::string form = fixed_text(value, 6, 3);
      if (form == text) continue;  // already in its form: nothing changes
      copy_bounded(slot, form);
      v[j][i] = slot_to_plan_scale(decimal_text_value(form));
    }
  return true;
}

// The covariance matrix V and the mean returns mu, both in plan scale.
struct PlanInputs {
  PlanMatrix v = {};
  PlanVector mu = {};
};

// V and mu, with the returns, deviations and slots read put into their
// three-decimal forms and the constraint rows b and b1 and the variances p1
// recorded; nullopt when a covariance slot holds no usable figure.
std::optional<PlanInputs> plan_inputs(PlanState& plan) {
  PlanInputs in;
  const int n = plan.n;
  for (int i = 1; i <= n; ++i) {
    plan.a_str[i][sizeof plan.a_str[i] - 1] = '\0';
    plan.b[1][i] = 1.0f;
    plan.b1[i][1] = 1.0f;
  }
  for (int i = 1; i <= n; ++i) {
    plan.retin[i] = static_cast<float>(three_decimal_value(plan.retin[i]));
    in.mu[i] = static_cast<float>(plan.retin[i] / 100.0);
    plan.b[2][i] = in.mu[i];
    plan.b1[i][2] = in.mu[i];
  }
  PlanMatrix& v = in.v;
  for (int i = 1; i <= n; ++i) {
    plan.devin[i] = static_cast<float>(three_decimal_value(plan.devin[i]));
    const float deviation = static_cast<float>(plan.devin[i] / 100.0);
    plan.p1[i][i] = static_cast<float>(std::pow(static_cast<double>(deviation), 2.0));
  }
  if (!read_covariance_block(plan, v, 1, 5)) return std::nullopt;
  if (n >= 6 && !read_covariance_block(plan, v, 6, 10)) return std::nullopt;
  plan.t[1] = 1.0f;
  // The variances come from the deviations file; the covariance file's
  // diagonal slots never take part.
  for (int i = 1; i <= n; ++i) v[i][i] = plan.p1[i][i];
  return in;
}

// V^-1 B^T (n rows, 2 columns) and the 2 x 2 matrix B V^-1 B^T, with B the
// budget row of ones and the row of mean returns mu.
struct ConstraintProducts {
  ConstraintColumns c1 = {};
  PlanMatrix corner = {};  // rows and columns 1..2
};

// Each sum runs over j in order, in a float.
ConstraintProducts constraint_products(const PlanMatrix& inverse, const PlanVector& mu, int n) {
  ConstraintProducts out;
  auto& c1 = out.c1;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      const double entry = inverse[i][j];
      c1[i][1] = static_cast<float>(c1[i][1] + entry);  // the budget row is all ones
      c1[i][2] = static_cast<float>(c1[i][2] + entry * mu[j]);
    }
  for (int j = 1; j <= n; ++j) {
    const double row[3] = {0.0, 1.0, mu[j]};
    for (int i = 1; i <= 2; ++i) {
      out.corner[i][1] = static_cast<float>(out.corner[i][1] + row[i] * c1[j][1]);
      out.corner[i][2] = static_cast<float>(out.corner[i][2] + row[i] * c1[j][2]);
    }
  }
  return out;
}

// c = c1 (B V^-1 B^T)^-1: each of the two sums over j = 1, 2 in a float.
void frontier_coefficients(const ConstraintColumns& c1, const PlanMatrix& corner_inverse, int n, ConstraintColumns& c) {
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 2; ++k) {
      float sum = 0.0f;
      for (int j = 1; j <= 2; ++j) sum = static_cast<float>(sum + static_cast<double>(c1[i][j]) * corner_inverse[j][k]);
      c[i][k] = sum;
    }
}

bool coefficients_finite(const PlanState& plan) {
  for (int i = 1; i <= plan.n; ++i)
    if (!std::isfinite(plan.c[i][1]) || !std::isfinite(plan.c[i][2])) return false;
  return true;
}

}  // namespace

SetupOutcome plan_setup(PlanState& plan, ReturnsRank rank) {
  if (plan.n < 2) return SetupOutcome::too_few_investments;
  if (plan.n > kMaxInvestments) return SetupOutcome::too_many_investments;
  if (!returns_and_deviations_usable(plan)) return SetupOutcome::figures_too_large;
  const std::optional<PlanInputs> in = plan_inputs(plan);
  if (!in) return SetupOutcome::figures_too_large;
  plan.v = in->v;
  plan.p = in->v;
  // Deviations from a mean over kPeriods periods span at most kPeriods - 1
  // dimensions, so that many investments always have a singular covariance
  // matrix, whatever the rounding of the client files makes of it.
  // A series that does not vary gives no risk to weigh; the inversions would
  // only blame it on its neighbours.
  if (first_zero_deviation(plan) != 0) return SetupOutcome::deviation_zero;
  if (plan.n >= kPeriods) return SetupOutcome::too_few_periods;
  if (rank == ReturnsRank::deficient) return SetupOutcome::returns_dependent;

  const std::optional<PlanMatrix> inverse = matinv(in->v, plan.n, Pivots::positive);
  // The statistics' own matrix passed the rank check, so a matrix that will
  // not invert is one the client files' rounding made.
  if (!inverse) return SetupOutcome::rounded_not_definite;
  plan.p = *inverse;
  const ConstraintProducts products = constraint_products(*inverse, in->mu, plan.n);
  for (int i = 1; i <= plan.n; ++i)
    for (int k = 1; k <= 2; ++k) {
      plan.c1[i][k] = products.c1[i][k];
      // Until the second inversion succeeds, c holds c1.
      plan.c[i][k] = products.c1[i][k];
    }
  const std::optional<PlanMatrix> corner_inverse = matinv(products.corner, 2, Pivots::positive);
  if (!corner_inverse) return SetupOutcome::returns_alike;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 2; ++k) plan.p[i][k] = (*corner_inverse)[i][k];
  frontier_coefficients(products.c1, *corner_inverse, plan.n, plan.c);
  if (!coefficients_finite(plan)) return SetupOutcome::returns_alike;
  return SetupOutcome::ok;
}

int first_zero_deviation(const PlanState& plan) {
  for (int i = 1; i <= plan.n; ++i)
    if (three_decimal_value(plan.devin[i]) == 0.0) return i;
  return 0;
}

const char* setup_failure_reason(SetupOutcome outcome) {
  switch (outcome) {
    case SetupOutcome::ok:
      return "";
    case SetupOutcome::too_few_investments:
      return "THE CLIENT FILES NAME FEWER THAN 2 INVESTMENTS";
    case SetupOutcome::too_many_investments:
      return "THE CLIENT FILES NAME MORE THAN 10 INVESTMENTS";
    case SetupOutcome::too_few_periods:
      return "10 PERIODS OF RETURNS ARE TOO FEW TO SEPARATE 10 INVESTMENTS";
    case SetupOutcome::returns_dependent:
      return "THE INVESTMENTS' RETURNS ARE TOO ALIKE TO SEPARATE THEM";
    case SetupOutcome::rounded_not_definite:
      return "THE CLIENT FILES' ROUNDED FIGURES GIVE NO VALID RISK MATRIX";
    case SetupOutcome::returns_alike:
      return "THE INVESTMENTS' MEAN RETURNS ARE TOO ALIKE TO SEPARATE THEM";
    case SetupOutcome::figures_too_large:
      return "THE RETURNS HOLD FIGURES TOO LARGE TO USE";
    case SetupOutcome::deviation_zero:
      return "A STANDARD DEVIATION ROUNDS TO 0.000";
  }
  return "";
}

std::string setup_failure_reason(SetupOutcome outcome, const PlanState& plan) {
  const int i = first_zero_deviation(plan);
  if (outcome != SetupOutcome::deviation_zero || i == 0) return setup_failure_reason(outcome);
  const std::string_view name(plan.a_str[i], 5);
  return "THE STANDARD DEVIATION OF " + std::string(name.substr(0, name.find('\0'))) + " ROUNDS TO 0.000";
}

}  // namespace qv::optimiser
