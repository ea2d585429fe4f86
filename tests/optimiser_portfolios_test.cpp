/*
 * Checks the ten optimum portfolios both as numbers and as text on the screen. A test prepares a
 * rig's plan up to its efficient sets, then calls compute_optimum_portfolios directly, runs newall
 * on queued keys, or does both and compares the two. Snapshot 0 holds the first screen, with the
 * whole portfolios; the rig's own lines hold what newall leaves at its end, the money-market
 * entries and the mix made from them. The tests that run newall create a scratch directory before
 * the rig, and one reads the screen capture back from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "optimiser/efficient_sets.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_setup.h"
#include "optimiser_plan_fixture.h"
#include "support/scratch_dir.h"

namespace qv::optimiser {
namespace {

using testing::PlanRig;

// A rig holding the three-investment plan up to its efficient sets.
void prepare(PlanRig& rig) { testing::prepare_three_investment_sets(rig); }

// newall with a key for the first screen, then the two money-market entries.
void run_newall(PlanRig& rig, const std::string& share, const std::string& mm_return) {
  // The whole script is queued before newall starts, because the run takes its keys from this
  // queue. An empty share or return types nothing, so Enter alone leaves the field blank.
  rig.keys().type("c").type(share).enter().type(mm_return).enter();
  // A failed ASSERT returns from this helper alone; the calling test still goes on to its own
  // checks.
  ASSERT_FALSE(rig.session.run([&] { newall(rig.ctx); }));
}

// Columns and rows count from 1 as on the screen, hence x - 1 for the string offset. A start
// beyond the line's end makes substr throw, and a count past it gives a shorter text.
std::string cell_text(const screen::ScreenModel& shown, int x, int y, int count) {
  return shown.line_text(y).substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(count));
}

// The format must take exactly one double. Text beyond 31 characters would be cut to fit the
// buffer.
std::string fixed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

TEST(OptimiserPortfolios, WeightsAddUpAndGiveTheRequiredReturn) {
  PlanRig rig;
  prepare(rig);
  const OptimumPortfolios figures = compute_optimum_portfolios(rig.plan, rig.ws);
  // Means and betas are fractions indexed from 1 like the plan's arrays; element 0 is a filler.
  const double mean[4] = {0, 0.10, 0.12, 0.14};
  const double beta[4] = {0, 0.8, 1.1, 1.3};
  for (int k = 1; k <= 10; ++k) {
    double sum = 0, ret = 0, port_beta = 0;
    for (int i = 1; i <= 3; ++i) {
      sum += rig.plan.solution.sets.optport[i][k];
      ret += rig.plan.solution.sets.optport[i][k] * mean[i];
      port_beta += rig.plan.solution.sets.optport[i][k] * beta[i];
      // Rounding may leave a weight a hair under zero, so the bound is slightly negative.
      EXPECT_GE(rig.plan.solution.sets.optport[i][k], -1e-5) << i << "," << k;
    }
    EXPECT_NEAR(sum, 1.0, 1e-5) << k;
    EXPECT_NEAR(ret * 100.0, figures.shown_return[k], 1e-3) << k;
    EXPECT_NEAR(port_beta, rig.plan.solution.porbeta[k], 1e-5) << k;
    // The factor comes to 100: a deviation of 0.15 is shown as a risk of 15. With a return of 10,
    // the ratio checked next is 15 / 10 x 100 = 150.
    EXPECT_NEAR(rig.plan.solution.devport[k] * 10000.0 / 100.0, figures.shown_risk[k], 1e-3) << k;
    EXPECT_NEAR(figures.shown_rr[k], figures.shown_risk[k] / figures.shown_return[k] * 100.0, 1e-3) << k;
  }
}

TEST(OptimiserPortfolios, ScreenPositionsAndCapture) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  run_newall(rig, "", "");
  const OptimumPortfolios figures = compute_optimum_portfolios(rig.plan, rig.ws);
  const screen::ScreenModel& shown = rig.keys().snapshots.at(0);
  EXPECT_EQ(cell_text(shown, 1, 1, 18), "OPTIMUM PORTFOLIOS");
  // The root of 0.0324 is 0.18, and 0.18 / 0.11 x 100 prints as 163.6%, which fills the 17 columns
  // with its label.
  EXPECT_EQ(cell_text(shown, 30, 1, 17), "S&P  R/R%: " + fixed("%5.1f%%", std::sqrt(0.0324f) / 0.11f * 100.0));
  EXPECT_EQ(cell_text(shown, 50, 1, 10), "Beta: 1.00");
  EXPECT_EQ(cell_text(shown, 1, 3, 6), "RETURN");
  EXPECT_EQ(cell_text(shown, 1, 5, 4), "RISK");
  EXPECT_EQ(cell_text(shown, 1, 7, 4), "R/R%");
  EXPECT_EQ(cell_text(shown, 1, 8, 4), "BETA");
  EXPECT_EQ(cell_text(shown, 1, 10, 4), "NAME");
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(cell_text(shown, 7 * k, 3, 6), fixed("%5.2f%%", figures.shown_return[k])) << k;
    EXPECT_EQ(cell_text(shown, 7 * k, 5, 6), fixed("%5.2f%%", figures.shown_risk[k])) << k;
    EXPECT_EQ(cell_text(shown, 7 * k, 7, 6), fixed("%5.1f%%", figures.shown_rr[k])) << k;
    EXPECT_EQ(cell_text(shown, 7 * k, 8, 5), fixed("%5.2f", rig.plan.solution.porbeta[k])) << k;
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(cell_text(shown, 7 * k, 11 + i, 6), fixed("%6.2f", rig.plan.solution.sets.optport[i][k] * 100.0)) << i << "," << k;
  }
  // A literal figure, since the loop above takes its expected values from the same computation as
  // the screen.
  EXPECT_EQ(cell_text(shown, 7, 3, 6), "10.97%");
  EXPECT_EQ(cell_text(shown, 1, 12, 5), "ALPHA");
  EXPECT_EQ(cell_text(shown, 1, 14, 5), "CHASE");
  EXPECT_EQ(cell_text(shown, 30, 23, 24), "PRESS RETURN TO CONTINUE");

  // The capture holds the screen before its closing prompt.
  const std::string dump = scratch.read("alocdump");
  // 24 lines of 80 characters, each with a carriage return and line feed: 1968 bytes.
  ASSERT_EQ(dump.size(), 24u * 82u);
  EXPECT_EQ(dump.substr(0, 82), shown.line_text(1) + "\r\n");
  EXPECT_EQ(dump.substr(22 * 82, 80), std::string(80, ' '));
}

TEST(OptimiserPortfolios, MoneyMarketEntriesWithoutAPositiveShareShowTheEntriesOnly) {
  // (A share that is not a number is refused at its field.)
  for (const char* share : {"0", "", "-5", "-0.5"}) {
    testing::ScratchDir scratch;
    PlanRig rig;
    prepare(rig);
    run_newall(rig, share, "4");
    const std::string line2 = rig.line(2);
    EXPECT_EQ(line2.substr(0, 15), "MM Portfolio : ") << share;
    // The field shows five columns, so "-5" must appear as "-5" and three blanks.
    EXPECT_EQ(line2.substr(18, 5), (std::string(share) + "     ").substr(0, 5)) << share;
    EXPECT_EQ(line2.substr(26, 12), "MM Return : ");
    EXPECT_EQ(line2.substr(41, 5), "4    ");
    for (int y = 3; y <= 24; ++y) EXPECT_EQ(rig.line(y), std::string(80, ' ')) << share << " line " << y;
    EXPECT_EQ(rig.io().wherex(), 1);
    EXPECT_EQ(rig.io().wherey(), 3);
  }
}

TEST(OptimiserPortfolios, HalfInTheMoneyMarketHalvesWeightsBetasAndRiskFigures) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  run_newall(rig, "50", "4");
  const OptimumPortfolios whole = compute_optimum_portfolios(rig.plan, rig.ws);
  EXPECT_EQ(rig.text_at(1, 4, 6), "RETURN");
  EXPECT_EQ(rig.text_at(1, 5, 6), "R/R % ");
  EXPECT_EQ(rig.text_at(1, 6, 6), "BETA  ");
  for (int k = 1; k <= 10; ++k) {
    // The mix sets these three rows one column further right than the weights, which stay at 7k.
    const int x = 7 * k + 1;
    EXPECT_EQ(rig.text_at(x, 4, 6), fixed("%5.2f%%", 0.5 * 4.0 + 0.5 * whole.shown_return[k])) << k;
    // The whole portfolio's ratio is halved; it is not worked out again from the mixed return. A
    // risk of 15 on a return of 10 gives 150 and shows 75, while 7.5 over the mixed return of 7
    // would give 107.1.
    EXPECT_EQ(rig.text_at(x, 5, 6), fixed("%5.1f%%", whole.shown_rr[k] / 2.0)) << k;
    EXPECT_EQ(rig.text_at(x, 6, 6), fixed("%5.2f ", rig.plan.solution.porbeta[k] / 2.0)) << k;
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(rig.text_at(7 * k, 7 + i, 6), fixed("%6.2f", rig.plan.solution.sets.optport[i][k] * 50.0)) << i << "," << k;
  }
  EXPECT_EQ(rig.text_at(1, 8, 5), "ALPHA");
  EXPECT_EQ(rig.text_at(1, 10, 5), "CHASE");
}

TEST(OptimiserPortfolios, AllInTheMoneyMarketShowsItsReturnAndNothingElse) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  run_newall(rig, "100", "4.5");
  for (int k = 1; k <= 10; ++k) {
    const int x = 7 * k + 1;
    EXPECT_EQ(rig.text_at(x, 4, 6), " 4.50%") << k;
    EXPECT_EQ(rig.text_at(x, 5, 6), "  0.0%") << k;
    EXPECT_EQ(rig.text_at(x, 6, 6), " 0.00 ") << k;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(rig.text_at(7 * k, 7 + i, 6), "  0.00") << i << "," << k;
  }
}

TEST(OptimiserPortfolios, EscInAMoneyMarketFieldLeavesLine1Blank) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  rig.keys().type("c").key(screen::Key::ch(screen::chars::esc)).type("50").enter();
  rig.keys().key(screen::Key::ch(screen::chars::esc)).type("4").enter();
  ASSERT_FALSE(rig.session.run([&] { newall(rig.ctx); }));
  EXPECT_NE(rig.keys().snapshots.at(2).line_text(1).find("Field entry"), std::string::npos);
  EXPECT_EQ(rig.line(1), std::string(80, ' ')) << "the mix is captured from this screen";
  EXPECT_EQ(rig.text_at(1, 4, 6), "RETURN");
}

TEST(OptimiserPortfolios, AShareNoScreenCanShowIsAskedAgain) {
  for (const char* share : {"inf", "1e30", "1e99"}) {
    testing::ScratchDir scratch;
    PlanRig rig;
    prepare(rig);
    rig.keys().type("c").type(share).enter().type("50").enter().type("4").enter();
    ASSERT_FALSE(rig.session.run([&] { newall(rig.ctx); })) << share;
    // The refused share, 50 and 4 use up the queue. Had the first share been accepted, 50 would
    // have gone in as the return and 4 would be left over.
    EXPECT_EQ(rig.keys().pending(), 0u) << share;
    EXPECT_STREQ(rig.plan.mmport, "50   ") << share;
    EXPECT_EQ(rig.text_at(19, 2, 5), "50   ") << share;
    EXPECT_EQ(rig.text_at(1, 4, 6), "RETURN") << "the mix of the share taken";
  }
}

TEST(OptimiserPortfolios, RiskToReturnOfAZeroReturnIsNotAvailable) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  // Zeroed after the sets are formed and before newall runs, so both ratios would divide by zero:
  // portfolio 3's and the S&P's.
  rig.plan.solution.sets.retrisk[3] = 0.0f;
  rig.ws.spavg = 0.0f;
  run_newall(rig, "50", "4");
  const screen::ScreenModel& first = rig.keys().snapshots.at(0);
  // Column 21 is portfolio 3 and column 14 portfolio 2. The text is six wide, like the figure it
  // replaces, so the columns stay aligned.
  EXPECT_EQ(cell_text(first, 21, 7, 6), "  N/A ");
  EXPECT_EQ(cell_text(first, 14, 7, 6).back(), '%') << "its neighbours keep their figures";
  EXPECT_EQ(cell_text(first, 30, 1, 17), "S&P  R/R%:   N/A ");
  EXPECT_EQ(rig.text_at(7 * 3 + 1, 5, 6), "  N/A ");
  EXPECT_EQ(rig.text_at(7 * 4 + 1, 5, 6).back(), '%');
  for (int y = 1; y <= 24; ++y) {
    const std::string line = first.line_text(y) + rig.line(y);
    EXPECT_EQ(line.find("nan"), std::string::npos) << y;
    EXPECT_EQ(line.find("inf"), std::string::npos) << y;
  }
}

}  // namespace
}  // namespace qv::optimiser
