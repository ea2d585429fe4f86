#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "clientfiles/client_files.h"
#include "optimiser_plan_fixture.h"
#include "support/capture_image.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"
#include "support/statistics_fixture.h"

namespace qv::optimiser {
namespace {

using testing::FixtureInvestment;
using testing::PlanRig;

constexpr std::size_t kScreenBytes = 24 * 82;

// Statistics for these investments, written to the client files of code TEST
// as the run writes them just before the plan.
template <class Correlation>
void write_client_files(PlanRig& rig, const std::vector<FixtureInvestment>& investments, Correlation correlation) {
  auto& ws = rig.ws;
  std::snprintf(ws.namee, sizeof ws.namee, "TEST");
  ws.vbls = static_cast<count_t>(investments.size());
  for (int i = 1; i <= ws.vbls; ++i) {
    const auto& a = investments[static_cast<std::size_t>(i - 1)];
    std::snprintf(ws.varnam[i], sizeof ws.varnam[i], "%-5.5s", a.name);
    ws.avgdat[i] = static_cast<float>(a.mean);
    for (int j = 1; j <= ws.vbls; ++j) {
      const auto& b = investments[static_cast<std::size_t>(j - 1)];
      const double r = i == j ? 1.0 : correlation(std::min(i, j), std::max(i, j));
      ws.covdat[i][j] = static_cast<float>(r * a.deviation * b.deviation);
    }
  }
  testing::fixture_statistics(ws, investments);
  testing::keep_deviations(ws);
  clientfiles::filenam(ws.namee, rig.files);
  char written[60][10] = {};
  ASSERT_TRUE(clientfiles::save_client_files(ws, rig.files, written).ok());
}

TEST(OptimiserPlan, FullPlanFromTheClientFilesCapturesBothScreensInOrder) {
  testing::ScratchDir scratch;
  PlanRig rig;
  write_client_files(rig, testing::three_investments(), testing::three_investment_correlation);
  rig.keys().type(" ").type("c").type("50").enter().type("4").enter().type("x");
  ASSERT_FALSE(rig.session.run([&] { portman(rig.ctx); }));
  EXPECT_EQ(rig.keys().pending(), 0u);

  const auto& report = rig.keys().snapshots.at(0);
  EXPECT_EQ(report.line_text(8).substr(24, 6), " 10.97");
  EXPECT_EQ(report.line_text(22).substr(0, 4), "TEST");
  const auto& portfolios = rig.keys().snapshots.at(1);
  EXPECT_EQ(portfolios.line_text(12).substr(0, 5), "ALPHA");

  const std::string dump = scratch.read("alocdump");
  ASSERT_EQ(dump.size(), 2 * kScreenBytes);
  EXPECT_EQ(dump.substr(0, 18), "OPTIMUM PORTFOLIOS");
  EXPECT_EQ(dump.substr(kScreenBytes + 82, 15), "MM Portfolio : ");
  EXPECT_EQ(dump.substr(kScreenBytes + 3 * 82, 6), "RETURN");
  EXPECT_EQ(rig.text_at(35, 24, 19), "PRESS RETURN TO END");
  EXPECT_EQ(rig.plan.data.n, 3);
  EXPECT_STREQ(rig.plan.data.covar[2], " 0.900");
}

TEST(OptimiserPlan, NoMoneyMarketShareMeansNoCaptureOfTheMix) {
  testing::ScratchDir scratch;
  PlanRig rig;
  write_client_files(rig, testing::three_investments(), testing::three_investment_correlation);
  rig.keys().type(" ").type("c").enter().enter().type("x");
  ASSERT_FALSE(rig.session.run([&] { portman(rig.ctx); }));
  EXPECT_EQ(scratch.read("alocdump").size(), kScreenBytes);
  EXPECT_EQ(rig.text_at(35, 24, 19), "PRESS RETURN TO END");
}

// Runs the plan to a screen that ends the run at the next key, presses it,
// and returns that one screen as it was shown.
const screen::ScreenModel* plan_ending_screen(PlanRig& rig) {
  rig.keys().type(" ");
  screens::Next next = screens::Next::go_on;
  if (rig.session.run([&] { next = portman(rig.ctx); })) {
    ADD_FAILURE() << "the plan ended the program instead of returning";
    return nullptr;
  }
  EXPECT_EQ(next, screens::Next::end_run);
  if (rig.keys().snapshots.size() != 1u) {
    ADD_FAILURE() << rig.keys().snapshots.size() << " screens waited for a key, not 1";
    return nullptr;
  }
  return &rig.keys().snapshots[0];
}

// The plan shows why, waits for a key and ends the run; no figure is shown,
// and the screen that says why is captured before the key is asked for.
void expect_no_plan(PlanRig& rig, const testing::ScratchDir& scratch, const std::string& reason) {
  const screen::ScreenModel* ending = plan_ending_screen(rig);
  ASSERT_NE(ending, nullptr);
  const auto& shown = *ending;
  EXPECT_NE(shown.line_text(10).find("NO OPTIMUM PORTFOLIOS CAN BE FORMED"), std::string::npos);
  EXPECT_NE(shown.line_text(12).find(reason), std::string::npos) << testing::screen_text(shown);
  EXPECT_NE(shown.line_text(14).find("PRESS ANY KEY TO END"), std::string::npos);
  for (int y = 1; y <= 24; ++y)
    if (y != 10 && y != 12 && y != 14) {
      EXPECT_EQ(shown.line_text(y), std::string(80, ' ')) << "line " << y;
    }
  EXPECT_EQ(scratch.read("alocdump"), testing::capture_image(shown, 14));
}

// The plan reads the files written just before it: one it cannot read is a
// failure of the record, never a reason about the figures.
TEST(OptimiserPlan, NoClientFilesMeansNoPlanAndAFailedRecord) {
  testing::ScratchDir scratch;
  PlanRig rig;
  std::snprintf(rig.ws.namee, sizeof rig.ws.namee, "NONE");
  clientfiles::filenam(rig.ws.namee, rig.files);
  const screen::ScreenModel* ending = plan_ending_screen(rig);
  ASSERT_NE(ending, nullptr);
  const auto& shown = *ending;
  EXPECT_EQ(shown.line_text(11),
            "          CLIENT FILE NONE1 COULD NOT BE READ BACK - PROGRAM WILL END           ");
  EXPECT_EQ(testing::screen_text(shown).find("NO OPTIMUM PORTFOLIOS"), std::string::npos);
  EXPECT_EQ(rig.ctx.failure.status, kStatusFileNotWritten);
  EXPECT_EQ(rig.ctx.failure.line, "quorvant: client file 'NONE1' could not be read back: No such file or directory");
  EXPECT_EQ(scratch.read("alocdump"), testing::capture_image(shown, 13));
}

TEST(OptimiserPlan, TenInvestmentsOverTenPeriodsMakeNoPlan) {
  testing::ScratchDir scratch;
  PlanRig rig;
  // Sample covariances of ten made-up series over ten periods: rank nine.
  double series[11][11];
  for (int k = 1; k <= 10; ++k)
    for (int t = 1; t <= 10; ++t) series[k][t] = 0.01 * ((k * 7 + t * t * 3) % 11) + 0.002 * k * t;
  std::vector<FixtureInvestment> ten;
  static const char* names[] = {"", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ"};
  double mean[11] = {}, cov[11][11] = {};
  for (int k = 1; k <= 10; ++k) {
    for (int t = 1; t <= 10; ++t) mean[k] += series[k][t] / 10.0;
  }
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j)
      for (int t = 1; t <= 10; ++t) cov[i][j] += (series[i][t] - mean[i]) * (series[j][t] - mean[j]) / 9.0;
  for (int k = 1; k <= 10; ++k) ten.push_back({names[k], mean[k], std::sqrt(cov[k][k])});
  write_client_files(rig, ten, [&](int i, int j) { return cov[i][j] / std::sqrt(cov[i][i] * cov[j][j]); });
  expect_no_plan(rig, scratch, "TOO FEW TO SEPARATE 10 INVESTMENTS");
}

TEST(OptimiserPlan, TwoIdenticalSeriesMakeNoPlan) {
  testing::ScratchDir scratch;
  PlanRig rig;
  write_client_files(rig, {{"TWIN1", 0.11, 0.1234}, {"TWIN2", 0.11, 0.1234}}, [](int, int) { return 1.0; });
  expect_no_plan(rig, scratch, "TOO ALIKE TO SEPARATE THEM");
}

// A series that does not vary, or varies by less than the deviations file's
// three decimals show, ends the plan and is named, ahead of the check for
// dependent returns that a constant series also fails.
TEST(OptimiserPlan, ADeviationThatRoundsToZeroEndsThePlanNamingTheInvestment) {
  for (double deviation : {0.0, 0.0004}) {
    testing::ScratchDir scratch;
    PlanRig rig;
    write_client_files(rig, {{"ALPHA", 0.10, 0.15}, {"FLAT", 0.05, deviation}, {"CHASE", 0.14, 0.25}},
                       [](int, int) { return 0.3; });
    expect_no_plan(rig, scratch, "THE STANDARD DEVIATION OF FLAT ROUNDS TO 0.000");
  }
}

// Equal means leave the second inversion nothing to invert; the long-only
// frontier, which needs only the first, still gives the plan.
TEST(OptimiserPlan, MeansTooAlikeForTheClosedFormGiveTheLongOnlySets) {
  testing::ScratchDir scratch;
  PlanRig rig;
  write_client_files(rig, {{"A", 0.1, 0.15}, {"B", 0.1, 0.20}, {"C", 0.1, 0.25}}, [](int, int) { return 0.3; });
  rig.keys().type(" ").type("c").enter().enter().type("x");
  screens::Next next = screens::Next::end_run;
  ASSERT_FALSE(rig.session.run([&] { next = portman(rig.ctx); }));
  EXPECT_EQ(next, screens::Next::go_on);
  EXPECT_EQ(rig.plan.solution.sets.sets_method, SetsMethod::long_only_unsolvable);
  const auto& report = rig.keys().snapshots.at(0);
  EXPECT_EQ(report.line_text(20).substr(16, 50), "LONG-ONLY SETS - THE CLOSED FORM CANNOT BE SOLVED ");
  EXPECT_EQ(rig.keys().snapshots.at(1).line_text(1).substr(62, 9), "LONG-ONLY");

  // Every portfolio returns 10%, so each set is the least-risk mix of all,
  // V^-1 1 / 1'V^-1 1, here worked out in double by Cramer's rule; it holds
  // all three, so no weight bound binds.
  double v[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v[i][j] = rig.plan.solution.v[i + 1][j + 1];
  auto det = [](const double (&m)[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  double x[3], total = 0;
  for (int col = 0; col < 3; ++col) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == col ? 1.0 : v[i][j];
    total += x[col] = det(m) / det(v);
  }
  double variance = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) variance += x[i] / total * v[i][j] * x[j] / total;
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(report.line_text(7 + k).substr(24, 6), " 10.00") << k;
    for (int i = 1; i <= 3; ++i) {
      ASSERT_GT(x[i - 1] / total, 0.0);
      EXPECT_NEAR(rig.plan.solution.sets.optport[i][k], x[i - 1] / total, 1e-5) << k << "," << i;
    }
    EXPECT_NEAR(std::stod(report.line_text(7 + k).substr(40, 6)), std::sqrt(variance) * 10000.0, 0.006) << k;
  }
}

}  // namespace
}  // namespace qv::optimiser
