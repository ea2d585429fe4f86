// The plan's record: its inputs as read back from the client files (data),
// the set-up's workspace, what the set-up, the efficient sets and the optimum
// portfolios made of them (solution), and the typed money-market and model
// figures. Matrices are [row][column], numbered from 1.
#pragma once

#include <memory>

#include "model/frontier.h"
#include "model/limits.h"

namespace qv {

// How the ten sets of the plan were made.
enum class SetsMethod {
  closed_form,  // the range in which every closed-form weight lies in 0..1
  // The same range, its lower part cut off at the minimum-variance return:
  // a set below it has less return than another set of no more risk.
  closed_form_from_minimum_variance,
  long_only,  // the exact long-only frontier, asked for on the command line
  // The exact long-only frontier, because the closed form gives no plan:
  long_only_no_range,          // no return keeps every closed-form weight in 0..1
  long_only_no_efficient_set,  // that range lies wholly below the minimum-variance return
  long_only_unsolvable,        // the second inversion failed or gave unusable figures
  // The exact frontier within the client's limits on each weight:
  within_limits,    // from the least-risk mix within the limits to the highest return within them
  limits_one_mix,   // the limits leave a single mix, and all ten sets are it
};

// True when the ten sets come from the client's limits.
constexpr bool is_within_limits(SetsMethod method) {
  return method == SetsMethod::within_limits || method == SetsMethod::limits_one_mix;
}

// True when the ten sets come from the long-only frontier.
constexpr bool is_long_only(SetsMethod method) {
  return method != SetsMethod::closed_form && method != SetsMethod::closed_form_from_minimum_variance &&
         !is_within_limits(method);
}

// True when the ten sets are weights the exact frontier gave (long-only or
// within limits), not the closed form's.
constexpr bool is_exact_frontier(SetsMethod method) {
  return method != SetsMethod::closed_form && method != SetsMethod::closed_form_from_minimum_variance;
}

// How the set-up ended; anything but `ok` leaves no sets to show.
enum class SetupOutcome {
  ok,
  too_few_investments,   // the names file gave fewer than 2
  too_many_investments,  // the names file gave more than 10
  too_few_periods,       // as many investments as periods: the covariances are singular
  deviation_zero,        // a standard deviation rounds to 0.000 in the deviations file
  returns_dependent,     // the statistics' covariances are singular before any rounding
  rounded_not_definite,  // the first inversion failed: the matrix read back from the
                         // three-decimal files is not positive definite, the statistics' own is
  returns_alike,         // the second inversion failed
  figures_too_large,     // a figure read back has no value or is beyond single precision
};

// The plan's ten sets as the efficient sets report, the optimum portfolios
// screen and the report page show them, and the rule that gave them.
struct PlanSets {
  SetupOutcome setup = SetupOutcome::ok;  // anything but ok: no sets, and why
  SetsMethod sets_method = SetsMethod::closed_form;
  bool formed = false;             // false: no sets (setup says why, or no required return keeps every weight in 0..1)
  PortfolioFigures retrisk = {};   // return of each set, a fraction
  PortfolioWeights optport = {};   // [investment][set], fractions, single precision
  double shown_return[11] = {};    // percent, as the report shows it
  double shown_risk[11] = {};      // percent
};

// What the plan reads back from the client files, as the readers leave it;
// the set-up leaves each figure it read in its three-decimal form.
struct PlanData {
  int n = 0;
  PlanNames a_str = {};
  PlanVector retin = {};
  PlanVector devin = {};
  CovarianceSlotTexts covar = {};
};

// The set-up's workspace: what it made of the figures read back before the
// inversions.
struct PlanWorkspace {
  ConstraintRows b = {};  // b[1] the budget row, b[2] the mean returns (plan scale)
  PlanMatrix p1 = {};     // the variances from the deviations, on the diagonal
};

// What the plan gives: the covariance matrix and the frontier coefficients
// of the set-up, the ten sets and the exact frontiers solved for them, and
// the optimum portfolios' risks and betas.
struct PlanSolution {
  PlanMatrix v = {};  // the covariance matrix V (plan scale), for every risk figure
  ConstraintColumns c = {};
  float t[3] = {};  // t[1] = 1, the budget
  PlanSets sets = {};
  // The exact frontiers of the plan's figures (plan scale), each solved once
  // a run, by the step that forms the sets and by nothing else; none where
  // not solved. The one the sets came from: long-only, or within the
  // client's limits; none when the closed form gave the sets. And the
  // long-only frontier, when it was asked for beside the sets (the report
  // page draws it): the sets' own when they came from it. Held apart (5 KB
  // each), so that a plan is made and copied without them, and shared by
  // copies of the plan: nothing changes a frontier once solved.
  std::shared_ptr<const Frontier> sets_frontier;
  std::shared_ptr<const Frontier> long_only_frontier;
  PortfolioFigures devport = {};
  PortfolioFigures porbeta = {};
};

struct PlanState {
  PlanData data = {};
  PlanWorkspace work = {};
  PlanSolution solution = {};

  // The typed money-market and model entries.
  FigureField mmport = {};
  FigureField mmpcnt = {};
  FigureField sppcnt = {};
  FigureField tblcnt = {};
  // The last model's returns, for the report page.
  PortfolioWeights cumport = {};
  PortfolioFigures xnewret = {};
};

}  // namespace qv
