// The closed-form sets held to a separate double-precision computation over
// every choice of the sample series and a table of random returns: no set
// has less risk than a set of lower return, and set 1 is where the efficient
// part of the weight-feasible range begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "clientfiles/dos_text.h"
#include "optimiser/dependent_returns.h"
#include "optimiser/efficient_sets.h"
#include "optimiser/plan_setup.h"
#include "plan_run.h"
#include "stats/return_data.h"
#include "support/scratch_dir.h"

namespace qv::optimiser {
namespace {

constexpr int kMax = 10;
using Vector = std::array<double, kMax + 1>;
using Matrix = std::array<Vector, kMax + 1>;

// x with V x = rhs, by Gaussian elimination with partial pivoting in double.
Vector solve(int n, Matrix v, Vector rhs) {
  for (int col = 1; col <= n; ++col) {
    int pivot = col;
    for (int r = col + 1; r <= n; ++r)
      if (std::fabs(v[r][col]) > std::fabs(v[pivot][col])) pivot = r;
    std::swap(v[col], v[pivot]);
    std::swap(rhs[col], rhs[pivot]);
    for (int r = col + 1; r <= n; ++r) {
      const double f = v[r][col] / v[col][col];
      for (int c = col; c <= n; ++c) v[r][c] -= f * v[col][c];
      rhs[r] -= f * rhs[col];
    }
  }
  Vector x{};
  for (int r = n; r >= 1; --r) {
    double s = rhs[r];
    for (int c = r + 1; c <= n; ++c) s -= v[r][c] * x[c];
    x[r] = s / v[r][r];
  }
  return x;
}

// Where the efficient part of the closed form's weight-feasible range lies,
// from the plan's own V and means (plan scale) in double: the weights are
// w(r) = g + h r with g = (C x - B y) / D, h = (A y - B x) / D, where
// x = V^-1 1, y = V^-1 mu, A = 1'x, B = 1'y, C = mu'y, D = AC - B^2; the
// least variance is at r = B / A.
struct Efficient {
  double lower = 0, upper = 0;  // every weight in 0..1
  double minimum_variance = 0;
  double start() const { return std::max(lower, minimum_variance); }
};

Efficient efficient_range(const PlanState& plan) {
  const int n = plan.data.n;
  Matrix v{};
  Vector ones{}, mu{};
  for (int i = 1; i <= n; ++i) {
    ones[i] = 1.0;
    mu[i] = plan.work.b[2][i];
    for (int j = 1; j <= n; ++j) v[i][j] = plan.solution.v[i][j];
  }
  const Vector x = solve(n, v, ones), y = solve(n, v, mu);
  double a = 0, b = 0, c = 0;
  for (int i = 1; i <= n; ++i) a += x[i], b += y[i], c += mu[i] * y[i];
  const double d = a * c - b * b;
  Efficient e;
  e.lower = -HUGE_VAL, e.upper = HUGE_VAL;
  for (int i = 1; i <= n; ++i) {
    const double g = (c * x[i] - b * y[i]) / d, h = (a * y[i] - b * x[i]) / d;
    const double at0 = -g / h, at1 = (1.0 - g) / h;
    e.lower = std::max(e.lower, std::min(at0, at1));
    e.upper = std::min(e.upper, std::max(at0, at1));
  }
  e.minimum_variance = b / a;
  return e;
}

// The statistics of these sample series as a run computes them.
WorkingState sample_choice(const std::vector<std::string>& lines, const std::vector<const char*>& names) {
  WorkingState ws;
  ws.vbls = static_cast<count_t>(names.size());
  ws.obvs = 10;
  ws.wght = 9;
  std::snprintf(ws.namee, sizeof ws.namee, "AB  ");
  for (std::size_t k = 0; k < names.size(); ++k)
    std::snprintf(ws.tmnam[k + 1], sizeof ws.tmnam[k + 1], "%-5.5s", names[k]);
  stats::subdisk(stats::take_return_records(lines), ws);
  return ws;
}

std::vector<std::string> sample_lines() {
  std::ifstream in(testing::source_dir() / "data" / "DATAZ", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return split_dos_text(bytes.str());
}

// Every choice of 2 to 6 of the six sample series, in file order.
std::vector<std::vector<const char*>> sample_choices() {
  static const char* series[] = {"S&P", "TBL", "GOVT", "CORP", "SMALL", "CPI"};
  std::vector<std::vector<const char*>> choices;
  for (unsigned mask = 1; mask < 64; ++mask) {
    std::vector<const char*> chosen;
    for (int s = 0; s < 6; ++s)
      if (mask & (1u << s)) chosen.push_back(series[s]);
    if (chosen.size() >= 2) choices.push_back(chosen);
  }
  return choices;
}

struct Tally {
  int closed_form = 0;
  int long_only = 0;
};

// A closed-form plan's sets against the separate computation. The program
// inverts in single precision, so its coefficients, and with them the ends
// of its range, stand within about 1e-5 of their level and 1e-4 of the
// range's width of the double-precision figures: far below the 0.005 points
// of a return shown in percent.
double tolerance(const Efficient& e) { return 1e-4 * std::fabs(e.upper - e.lower) + 2e-5 * std::fabs(e.start()); }

void expect_efficient(const bench::EngineRun& run, const std::string& what) {
  const Efficient e = efficient_range(run.plan);
  const double start = run.plan.solution.sets.retrisk[1] / 100.0;
  EXPECT_NEAR(start, e.start(), tolerance(e)) << what << ": lower end " << e.lower << ", minimum-variance return "
                                           << e.minimum_variance;
  for (int k = 2; k <= 10; ++k)
    EXPECT_GE(run.plan.solution.sets.shown_risk[k], run.plan.solution.sets.shown_risk[k - 1] * (1.0 - 1e-6))
        << what << ": set " << k << " has less risk than set " << k - 1;
}

// A plan the closed form gave no sets for has, by the separate computation,
// no efficient set in its weight-feasible range, or none at all.
void expect_no_efficient_set(const bench::EngineRun& run, const std::string& what) {
  const Efficient e = efficient_range(run.plan);
  EXPECT_GT(e.start(), e.upper - tolerance(e)) << what;
}

void check(const WorkingState& returns, const std::string& what, Tally& tally) {
  bench::EngineRun run;
  run.ws = returns;
  bench::statistics(run.ws);
  bench::ClientFilesInMemory files(run.ws);
  bench::plan_inputs(run.ws, run.plan, files);
  if (plan_setup(run.plan, returns_rank(run.ws)) != SetupOutcome::ok) return;
  run.plan.solution.sets = compute_efficient_sets(run.plan);
  if (run.plan.solution.sets.formed) {
    ++tally.closed_form;
    expect_efficient(run, what);
  } else {
    ++tally.long_only;
    expect_no_efficient_set(run, what);
  }
}

TEST(OptimiserEfficiency, EverySampleChoiceHasOnlyEfficientSets) {
  const std::vector<std::string> lines = sample_lines();
  ASSERT_FALSE(lines.empty());
  Tally tally;
  const auto choices = sample_choices();
  ASSERT_EQ(choices.size(), 57u);
  for (const auto& names : choices) {
    std::string what;
    for (const char* name : names) what += std::string(name) + " ";
    check(sample_choice(lines, names), what, tally);
  }
  // The split the sample choices' table in README gives.
  EXPECT_EQ(tally.closed_form, 41);
  EXPECT_EQ(tally.long_only, 16);
}

TEST(OptimiserEfficiency, RandomReturnsHaveOnlyEfficientSets) {
  std::mt19937 rng(16);
  Tally tally;
  for (int round = 0; round < 40; ++round)
    for (int n = 2; n <= 9; ++n)
      check(bench::random_returns(n, rng), "round " + std::to_string(round) + ", " + std::to_string(n), tally);
  EXPECT_GT(tally.closed_form, 100);
}

}  // namespace
}  // namespace qv::optimiser
