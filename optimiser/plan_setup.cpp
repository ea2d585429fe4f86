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
#include "model/figure_scales.h"
#include "model/fixed_text.h"
#include "model/working_state.h"
#include "optimiser/matinv.h"

namespace qv::optimiser {

namespace {

// A covariance slot holds the covariance x 100 in fractions; the plan's
// returns are fractions / 100, so its covariances are fractions / 10000.
float slot_to_plan_scale(double slot_value) { return static_cast<float>(plan_covariance_from_slot(slot_value)); }

// A figure the plan can work with in single precision.
bool usable(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// The client files hold "N/A" for a statistic without a value, and a file
// may hold a figure beyond single precision: either would spoil every
// figure of the plan.
bool returns_and_deviations_usable(const PlanData& data) {
  for (int i = 1; i <= data.n; ++i)
    if (!usable(data.retin[i]) || !usable(data.devin[i])) return false;
  return true;
}

// The figures read back, as numbers: the returns and deviations in their
// three-decimal forms, and for each covariance slot the set-up reads, its
// value and the value of its three-decimal form. Each text is read once,
// here; the rest of the set-up works on these numbers.
struct ReadBack {
  PlanVector returns = {};
  PlanVector deviations = {};
  double slot_value[kCovarianceSlots + 1] = {};
  double slot_form[kCovarianceSlots + 1] = {};
};

// The pairs (i, j) of one block of covariance slots: for each column j, the
// rows first_row..last_row that are <= j, in the order the writers lay them
// out. Rows 1..5 are the first block, rows 6..10 the second, which only a
// plan of 6 or more investments reads.
template <class Visit>
void for_each_block_pair(int n, int first_row, int last_row, Visit visit) {
  for (int j = 1; j <= n; ++j)
    for (int i = first_row; i <= last_row && i <= j; ++i) visit(i, j);
}

template <class Visit>
void for_each_slot_pair(int n, Visit visit) {
  for_each_block_pair(n, 1, 5, visit);
  if (n >= 6) for_each_block_pair(n, 6, 10, visit);
}

// One covariance slot's value and its three-decimal form, its text put into
// that form. A text the writers made is in that form already, so for it
// nothing changes. False when the slot holds no usable figure ("N/A", or
// beyond single precision): the matrix is then not to be used.
bool read_slot(SlotText& slot, double& value, double& form_value) {
  slot[sizeof slot - 1] = '\0';  // a slot text is at most 9 characters
  const std::string_view text(slot, std::strlen(slot));
  if (is_no_figure(text)) return false;
  value = decimal_text_value(text);
  if (!usable(value)) return false;
  const std::string form = fixed_text(value, 6, 3);
  if (form == text) {
    form_value = value;
    return true;
  }
  copy_bounded(slot, form);
  form_value = decimal_text_value(form);
  return true;
}

// The figures of the client files as numbers, with the returns, deviations
// and slots read left in their three-decimal forms in `data`; nullopt when a
// covariance slot holds no usable figure.
std::optional<ReadBack> read_back(PlanData& data) {
  ReadBack figures;
  const int n = data.n;
  for (int i = 1; i <= n; ++i) {
    data.a_str[i][sizeof data.a_str[i] - 1] = '\0';
    figures.returns[i] = static_cast<float>(three_decimal_value(data.retin[i]));
    data.retin[i] = figures.returns[i];
    figures.deviations[i] = static_cast<float>(three_decimal_value(data.devin[i]));
    data.devin[i] = figures.deviations[i];
  }
  bool usable_slots = true;
  for_each_slot_pair(n, [&](int i, int j) {
    const int s = covariance_slot(i, j);
    if (usable_slots) usable_slots = read_slot(data.covar[s], figures.slot_value[s], figures.slot_form[s]);
  });
  if (!usable_slots) return std::nullopt;
  return figures;
}

// The covariance matrix V and the mean returns mu, both in plan scale.
struct PlanInputs {
  PlanMatrix v = {};
  PlanVector mu = {};
};

// V and mu from the figures read back, with the constraint rows b and the
// variances p1 recorded in the workspace. Each slot value enters both
// mirror entries of V, then its three-decimal form enters below the
// diagonal; the variances come from the deviations file, so the covariance
// file's diagonal slots never take part.
PlanInputs plan_inputs(const ReadBack& figures, int n, PlanWorkspace& work) {
  PlanInputs in;
  for (int i = 1; i <= n; ++i) {
    work.b[1][i] = 1.0f;
    in.mu[i] = static_cast<float>(plan_from_fraction(figures.returns[i]));
    work.b[2][i] = in.mu[i];
  }
  for (int i = 1; i <= n; ++i) {
    const float deviation = static_cast<float>(plan_from_fraction(figures.deviations[i]));
    work.p1[i][i] = static_cast<float>(std::pow(static_cast<double>(deviation), 2.0));
  }
  PlanMatrix& v = in.v;
  for_each_slot_pair(n, [&](int i, int j) {
    const int s = covariance_slot(i, j);
    v[i][j] = slot_to_plan_scale(figures.slot_value[s]);
    v[j][i] = slot_to_plan_scale(figures.slot_form[s]);
  });
  for (int i = 1; i <= n; ++i) v[i][i] = work.p1[i][i];
  return in;
}

// The first investment whose standard deviation, in its three-decimal form,
// is 0; 0 when there is none.
int first_zero_deviation(const PlanVector& deviations, int n) {
  for (int i = 1; i <= n; ++i)
    if (deviations[i] == 0.0f) return i;
  return 0;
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

bool coefficients_finite(const ConstraintColumns& c, int n) {
  for (int i = 1; i <= n; ++i)
    if (!std::isfinite(c[i][1]) || !std::isfinite(c[i][2])) return false;
  return true;
}

}  // namespace

SetupOutcome plan_setup(PlanState& plan, ReturnsRank rank) {
  PlanData& data = plan.data;
  PlanSolution& out = plan.solution;
  const int n = data.n;
  if (n < 2) return SetupOutcome::too_few_investments;
  if (n > kMaxInvestments) return SetupOutcome::too_many_investments;
  if (!returns_and_deviations_usable(data)) return SetupOutcome::figures_too_large;
  const std::optional<ReadBack> figures = read_back(data);
  if (!figures) return SetupOutcome::figures_too_large;
  const PlanInputs in = plan_inputs(*figures, n, plan.work);
  out.t[1] = 1.0f;
  out.v = in.v;
  // A series that does not vary gives no risk to weigh; the inversions would
  // only blame it on its neighbours.
  if (first_zero_deviation(figures->deviations, n) != 0) return SetupOutcome::deviation_zero;
  // Deviations from a mean over kPeriods periods span at most kPeriods - 1
  // dimensions, so that many investments always have a singular covariance
  // matrix, whatever the rounding of the client files makes of it.
  if (n >= kPeriods) return SetupOutcome::too_few_periods;
  if (rank == ReturnsRank::deficient) return SetupOutcome::returns_dependent;

  const std::optional<PlanMatrix> inverse = matinv(in.v, n, Pivots::positive);
  // The statistics' own matrix passed the rank check, so a matrix that will
  // not invert is one the client files' rounding made.
  if (!inverse) return SetupOutcome::rounded_not_definite;
  const ConstraintProducts products = constraint_products(*inverse, in.mu, n);
  // Until the second inversion succeeds, c holds c1.
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 2; ++k) out.c[i][k] = products.c1[i][k];
  const std::optional<PlanMatrix> corner_inverse = matinv(products.corner, 2, Pivots::positive);
  if (!corner_inverse) return SetupOutcome::returns_alike;
  frontier_coefficients(products.c1, *corner_inverse, n, out.c);
  if (!coefficients_finite(out.c, n)) return SetupOutcome::returns_alike;
  return SetupOutcome::ok;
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
  if (outcome != SetupOutcome::deviation_zero) return setup_failure_reason(outcome);
  // That outcome comes after the read-back, which leaves each deviation in
  // its three-decimal form.
  const int i = first_zero_deviation(plan.data.devin, plan.data.n);
  if (i == 0) return setup_failure_reason(outcome);
  // The name as the screens show it, without the blanks that fill it out.
  std::string_view name(plan.data.a_str[i], strnlen(plan.data.a_str[i], kNameLength));
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  return "THE STANDARD DEVIATION OF " + std::string(name) + " ROUNDS TO 0.000";
}

}  // namespace qv::optimiser
