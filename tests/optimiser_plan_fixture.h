// Plans filled by hand as the client file readers would leave them, and a
// screen, capture and state to run the optimiser's screens on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "capture/screen_capture.h"
#include "clientfiles/client_file_names.h"
#include "model/client_settings.h"
#include "model/working_state.h"
#include "optimiser/efficient_sets.h"
#include "model/covariance_layout.h"
#include "screens/plan_screens.h"
#include "optimiser/plan_setup.h"
#include "model/plan_state.h"
#include "support/client_settings.h"
#include "support/screen_session.h"

namespace qv::testing {

struct FixtureInvestment {
  const char* name;
  double mean;       // fraction per period
  double deviation;  // fraction per period
  double beta = 1.0;
  double alpha = 0.0;
};

// Inputs of a plan for these investments whose correlations are
// correlation(i, j), with every figure in the client files' text forms.
template <class Correlation>
PlanState fixture_plan(const std::vector<FixtureInvestment>& investments, Correlation correlation) {
  PlanState plan;
  const int n = static_cast<int>(investments.size());
  plan.data.n = n;
  for (int i = 1; i <= n; ++i) {
    const auto& inv = investments[static_cast<std::size_t>(i - 1)];
    std::snprintf(plan.data.a_str[i], sizeof plan.data.a_str[i], "%-5.5s", inv.name);
    plan.data.retin[i] = static_cast<float>(inv.mean);
    plan.data.devin[i] = static_cast<float>(inv.deviation);
  }
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      const auto& a = investments[static_cast<std::size_t>(i - 1)];
      const auto& b = investments[static_cast<std::size_t>(j - 1)];
      const double covariance = i == j ? a.deviation * a.deviation : correlation(i, j) * a.deviation * b.deviation;
      std::snprintf(plan.data.covar[qv::covariance_slot(i, j)], sizeof plan.data.covar[0], "%6.3f", covariance * 100.0);
    }
  return plan;
}

// Three investments with a wide common range, 10.38% to 13.26%, whose
// efficient part starts at the minimum-variance return, 10.97% (by numpy:
// 1'V^-1 mu / 1'V^-1 1 = 0.109742).
inline std::vector<FixtureInvestment> three_investments() {
  return {{"ALPHA", 0.10, 0.15, 0.8, 0.01}, {"BRAVO", 0.12, 0.20, 1.1, 0.005}, {"CHASE", 0.14, 0.25, 1.3, -0.002}};
}
inline double three_investment_correlation(int i, int j) {
  if (i == 1 && j == 2) return 0.3;
  if (i == 1 && j == 3) return 0.2;
  return 0.4;
}
inline PlanState three_investment_plan() {
  return fixture_plan(three_investments(), three_investment_correlation);
}

// A client's settings of limits (MIN and MAX as typed) on the three
// investments of `plan`, nothing else.
inline ClientSettings settings_of(const PlanState& plan, const char* const (&limits)[3][2]) {
  SettingsEntries entries;
  for (int i = 1; i <= plan.data.n; ++i)
    entries.investments.push_back({plan.data.a_str[i], limits[i - 1][0], limits[i - 1][1], "", ""});
  return settings_of(entries);
}

// The client the recommendation's tests share, on the three investments:
// every weight at most 60%; 1,000.00 held in ALPHA, 500.00 in CHASE (priced
// at 10.00), BRAVO priced at 25.50, 200.00 in the money market and 300.00
// new money: 2,000.00 in all.
inline SettingsEntries recommendation_client() {
  SettingsEntries s;
  s.investments = {{"ALPHA", "", "60", "1000", ""}, {"BRAVO", "", "60", "", "25.5"}, {"CHASE", "", "60", "500", "10"}};
  s.mm_held = "200";
  s.new_money = "300";
  return s;
}

// Betas and alphas of the investments, and the market figures.
inline void fixture_statistics(WorkingState& ws, const std::vector<FixtureInvestment>& investments) {
  for (std::size_t i = 0; i < investments.size(); ++i) {
    ws.beta[i + 1] = static_cast<float>(investments[i].beta);
    ws.alpha[i + 1] = static_cast<float>(investments[i].alpha);
  }
  ws.spavg = 0.11f;
  ws.spvar = 0.0324f;
  ws.tblavg = 0.05f;
  ws.riskprem = ws.spavg - ws.tblavg;
  ws.sp_deviation = std::sqrt(static_cast<double>(ws.spvar));
}

// The optimiser's screens on a scripted keyboard.
struct PlanRig {
  ScreenSession session;
  screens::RunContext ctx{session.io};
  capture::ScreenCapture& capture = ctx.capture;
  WorkingState& ws = ctx.ws;
  clientfiles::ClientFileNames& files = ctx.files;
  PlanState& plan = ctx.plan;

  screen::ScriptedBackend& keys() { return session.keys; }
  screen::Screen& io() { return session.io; }
  std::string text_at(int x, int y, int count) const { return session.text_at(x, y, count); }
  std::string line(int y) const { return session.io.model().line_text(y); }
};

// The three-investment plan set up and its efficient sets formed.
inline void prepare_three_investment_sets(PlanRig& rig) {
  rig.plan = three_investment_plan();
  fixture_statistics(rig.ws, three_investments());
  ASSERT_EQ(optimiser::plan_setup(rig.plan), optimiser::SetupOutcome::ok);
  rig.plan.solution.sets = optimiser::compute_efficient_sets(rig.plan);
  ASSERT_TRUE(rig.plan.solution.sets.formed);
}

}  // namespace qv::testing
