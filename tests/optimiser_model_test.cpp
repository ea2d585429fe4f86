/*
 * Drives the model-portfolio dialogue with scripted keystrokes and checks its screens, its text
 * capture and its arithmetic. Each test first calls prepare to fill a rig with three investments
 * and ten optimum sets, then queues every key before the run starts, because the dialogue takes
 * its input from that script. Afterwards the tests read the snapshots kept by the scripted
 * keyboard, the final screen or the captured file. Expected percentages are recomputed in double
 * precision from the workspace, which relies on the run leaving the historical risk premium there
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "optimiser/efficient_sets.h"
#include "optimiser/model_portfolio.h"
#include "optimiser/optimum_portfolios.h"
#include "optimiser/plan_setup.h"
#include "optimiser_plan_fixture.h"
#include "support/scratch_dir.h"

namespace qv::optimiser {
namespace {

using testing::PlanRig;
using screen::Key;

// The optimum sets are computed from the plan and workspace the first call sets up, so the two
// calls cannot be swapped.
void prepare(PlanRig& rig) {
  testing::prepare_three_investment_sets(rig);
  compute_optimum_portfolios(rig.plan, rig.ws);
}

// One model's four entries, each typed and ended with Enter.
void enter_model(PlanRig& rig, const std::string& share, const std::string& mm_return, const std::string& sp,
                 const std::string& tbl) {
  // The order is the order of the questions on screen. An empty string sends Enter alone, which
  // leaves the field as it stands.
  for (const std::string* field : {&share, &mm_return, &sp, &tbl}) rig.keys().type(*field).enter();
}

// The screen as it stood when the question was asked (the first time).
const screen::ScreenModel& at_question(PlanRig& rig) {
  for (const auto& shown : rig.keys().snapshots)
    if (shown.line_text(24).rfind("MORE MODELS", 0) == 0) return shown;
  // ADD_FAILURE does not stop the test, so a screen must still be returned; the last snapshot
  // stands in, which needs at least one to exist.
  ADD_FAILURE() << "the question was never asked";
  return rig.keys().snapshots.back();
}

std::string fixed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// What an investment's expected return is, worked out in double precision.
double expected_return(const PlanRig& rig, int i, double sp, double tbl) {
  // Entries are percentages and the result is a fraction: with sp 12, tbl 5 and a beta of 1, e is
  // 0.05 + 0.07 = 0.12. The next line scales e by one plus alpha over the historical return that
  // beta implies, so riskprem must be the historical figure and not the one from the entries.
  const double e = tbl / 100.0 + rig.ws.beta[i] * ((sp - tbl) / 100.0);
  return e + e * rig.ws.alpha[i] / (rig.ws.beta[i] * static_cast<double>(rig.ws.riskprem) + rig.ws.tblavg);
}

TEST(OptimiserModel, ScreenLayoutWithoutMoneyMarket) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  enter_model(rig, "0", "3", "12", "5");
  rig.keys().type("n").type("x");
  // The run gives a value only when it ends early, as when the script runs out of keys; an empty
  // result means the model returned by itself.
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  const auto& question = at_question(rig);
  // Columns and rows count from 1 here, while substr counts from 0.
  auto at = [&](int x, int y, int count) { return question.line_text(y).substr(x - 1, count); };
  EXPECT_EQ(at(1, 1, 15), "MODEL PORTFOLIO");
  EXPECT_EQ(at(5, 2, 16), "MM Portfolio %: ");
  EXPECT_EQ(at(24, 2, 5), "0    ");
  EXPECT_EQ(at(32, 2, 13), "MM Return %: ");
  EXPECT_EQ(at(48, 2, 5), "3    ");
  EXPECT_EQ(at(5, 3, 7), "S&P %: ");
  EXPECT_EQ(at(15, 3, 5), "12   ");
  EXPECT_EQ(at(23, 3, 7), "TBL %: ");
  EXPECT_EQ(at(33, 3, 5), "5    ");
  EXPECT_EQ(at(1, 4, 6), "FUNDS ");
  EXPECT_EQ(at(9, 4, 5), "ALPHA");
  EXPECT_EQ(at(23, 4, 5), "CHASE");
  EXPECT_EQ(at(1, 5, 6), "RETURN");
  // Each figure is six characters wide in a seven-column step, so investments 1 to 3 start at
  // columns 8, 15 and 22.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(at(7 * i + 1, 5, 6), fixed("%5.2f%%", expected_return(rig, i, 12, 5) * 100.0)) << i;
  EXPECT_EQ(at(1, 6, 6), "RETURN") << "no blank line without a money-market share";
  for (int k = 1; k <= 10; ++k) {
    double sum = 0;
    // A set's return is the sum of its weights times the investments' returns; the first index of
    // optport is the investment, the second the set.
    for (int i = 1; i <= 3; ++i) sum += rig.plan.solution.sets.optport[i][k] * expected_return(rig, i, 12, 5);
    EXPECT_EQ(at(7 * k + 1, 6, 6), fixed("%5.2f%%", sum * 100.0)) << k;
  }
  EXPECT_EQ(at(1, 24, 18), "MORE MODELS y/n ? ");
  EXPECT_EQ(rig.text_at(35, 24, 21), "PRESS ANY KEY TO EXIT");
  EXPECT_EQ(rig.keys().pending(), 0u);
}

// With the whole amount in the money market the ten sets no longer matter, so each must show the
// 3.5 typed. The blank sixth row pushes the returns down to the seventh.
TEST(OptimiserModel, MoneyMarketShareLeavesABlankLineAndMixesItsReturn) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  enter_model(rig, "100", "3.5", "12", "5");
  rig.keys().type("n").type("x");
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  const auto& question = at_question(rig);
  EXPECT_EQ(question.line_text(6), std::string(80, ' '));
  EXPECT_EQ(question.line_text(7).substr(0, 6), "RETURN");
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(question.line_text(7).substr(7 * k, 6), " 3.50%") << k;
  EXPECT_EQ(question.line_text(24).substr(0, 18), "MORE MODELS y/n ? ");
}

// Equal entries make the new risk premium zero, so beta drops out of the forecast and only the
// historical ratio scales the 6%. The function is called directly, without the screen, and must
// hand back the new premium without storing it in the workspace.
TEST(OptimiserModel, EqualMarketAndBillReturnsGiveTheBillReturnScaledByHistory) {
  PlanRig rig;
  prepare(rig);
  std::snprintf(rig.plan.sppcnt, sizeof rig.plan.sppcnt, "6");
  std::snprintf(rig.plan.tblcnt, sizeof rig.plan.tblcnt, "6");
  const float historical = rig.ws.riskprem;
  const ModelReturns m = model_portfolio(rig.plan, rig.ws);
  EXPECT_EQ(m.riskprem, 0.0f);
  for (int i = 1; i <= 3; ++i) {
    const double ratio = 1.0 + rig.ws.alpha[i] / (rig.ws.beta[i] * static_cast<double>(historical) + rig.ws.tblavg);
    EXPECT_NEAR(m.xnewret[i], 0.06 * ratio, 1e-6) << i;
  }
  EXPECT_EQ(rig.ws.riskprem, historical);
}

// Blank fields count as zero, and zero times the historical ratio is still zero.
TEST(OptimiserModel, AllFieldsBlankGiveZeroEverywhere) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  enter_model(rig, "", "", "", "");
  rig.keys().type("n").type("x");
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  const auto& question = at_question(rig);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(question.line_text(5).substr(7 * i, 6), " 0.00%") << i;
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(question.line_text(6).substr(7 * k, 6), " 0.00%") << k;
}

TEST(OptimiserModel, PassesRepeatWhileTheAnswerIsYAndCapturesEachInOrder) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  const float historical = rig.ws.riskprem;
  enter_model(rig, "", "", "12", "5");
  rig.keys().type("y");
  // Enter alone keeps the previous pass's entry, so this pass repeats 12 and 5.
  for (int field = 0; field < 4; ++field) rig.keys().enter();  // the same model again
  rig.keys().type("Y");
  enter_model(rig, "", "", "8", "5");
  rig.keys().enter();  // Enter ends the passes like any key but y
  rig.keys().type("x");
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  EXPECT_EQ(rig.ws.riskprem, historical);
  const std::string dump = scratch.read("alocdump");
  // A captured screen is 24 rows of 80 columns plus a carriage return and line feed, 24 x 82 =
  // 1968 bytes, and each pass appends one.
  ASSERT_EQ(dump.size(), 3u * 24u * 82u);
  const std::string first = dump.substr(0, 1968), second = dump.substr(1968, 1968), third = dump.substr(2 * 1968);
  EXPECT_EQ(first, second) << "riskprem is restored, so the same entries give the same screen";
  EXPECT_NE(first, third);
  // Row 3, column 15 is the S&P field; the trailing blanks show that the 8 replaced the whole of
  // the earlier 12.
  EXPECT_EQ(third.substr(2 * 82 + 14, 5), "8    ");
  EXPECT_EQ(first.find("MORE MODELS"), std::string::npos) << "the capture holds no question";
  EXPECT_EQ(first.substr(4 * 82, 6), "RETURN");
}

// The same answer is scripted twice: once with nothing after it, where the final wait must run out
// of keys, and once with a further key, which must be the one that ends it.
TEST(OptimiserModel, SpecialKeyAnswerEndsThePassesAndTheFinalWaitWaitsForItsOwnKey) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  enter_model(rig, "", "", "12", "5");
  rig.keys().key(Key::sp(screen::scan::f1));
  // The script ends with the answer, so a final wait that waits ends the run.
  const auto end = rig.session.run([&] { model(rig.ctx); });
  ASSERT_TRUE(end.has_value()) << "the final wait was passed without a key";
  EXPECT_EQ(rig.text_at(35, 24, 21), "PRESS ANY KEY TO EXIT");

  PlanRig again;
  prepare(again);
  enter_model(again, "", "", "12", "5");
  again.keys().key(Key::sp(screen::scan::f1)).type("x");
  ASSERT_FALSE(again.session.run([&] { model(again.ctx); }));
  EXPECT_EQ(again.keys().pending(), 0u);
  EXPECT_EQ(again.text_at(35, 24, 21), "PRESS ANY KEY TO EXIT");
  // The last snapshot already holds the prompt, so it was shown before the closing key was read.
  EXPECT_EQ(again.keys().snapshots.back().line_text(24).substr(34, 21), "PRESS ANY KEY TO EXIT");
}

TEST(OptimiserModel, EscInAFieldLeavesNoStatusLineInTheCapture) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  const Key esc = Key::ch(screen::chars::esc);
  // Esc in the first and in the last of the four fields.
  rig.keys().key(esc).enter().enter().type("12").enter().key(esc).type("5").enter();
  rig.keys().type("n").type("x");
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  bool status_shown = false;
  // The status line takes over row 1, where the title stands, so this proves it did appear and the
  // capture check below is not passed trivially.
  for (const auto& shown : rig.keys().snapshots) status_shown |= shown.line_text(1).find("Field entry") != std::string::npos;
  EXPECT_TRUE(status_shown);
  const std::string dump = scratch.read("alocdump");
  ASSERT_EQ(dump.size(), 24u * 82u);
  EXPECT_EQ(dump.substr(0, 82), "MODEL PORTFOLIO" + std::string(65, ' ') + "\r\n");
}

TEST(OptimiserModel, AModelFigureNoScreenCanShowIsAskedAgain) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  // The third entry, 9e9, is refused and the same field asked again, so 12 answers it and 5 goes
  // to the fourth.
  rig.keys().enter().enter().type("9e9").enter().type("12").enter().type("5").enter();
  rig.keys().type("n").type("x");
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  EXPECT_EQ(rig.keys().pending(), 0u);
  bool refused = false;
  for (const auto& shown : rig.keys().snapshots)
    refused |= shown.line_text(25).rfind("NUMBER OUT OF RANGE - PLEASE RE-ENTER", 0) == 0;
  EXPECT_TRUE(refused);
  const auto& question = at_question(rig);
  EXPECT_EQ(question.line_text(3).substr(14, 5), "12   ");
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(question.line_text(5).substr(7 * i, 6), fixed("%5.2f%%", expected_return(rig, i, 12, 5) * 100.0)) << i;
  // The refusal message must be gone once valid figures are in.
  EXPECT_EQ(question.line_text(25), std::string(80, ' '));
}

TEST(OptimiserModel, ZeroHistoricalPricingReturnIsNotAvailable) {
  testing::ScratchDir scratch;
  PlanRig rig;
  prepare(rig);
  // With beta and tblavg both zero, investment 2 has a historical return of 0 x riskprem + 0 = 0,
  // which would be the divisor of its ratio. Setting riskprem to spavg keeps it equal to spavg
  // less the zeroed tblavg.
  rig.ws.beta[2] = 0.0f;
  rig.ws.tblavg = 0.0f;
  rig.ws.riskprem = rig.ws.spavg;
  enter_model(rig, "", "", "12", "5");
  rig.keys().type("n").type("x");
  ASSERT_FALSE(rig.session.run([&] { model(rig.ctx); }));
  const auto& question = at_question(rig);
  EXPECT_EQ(question.line_text(5).substr(14, 6), "  N/A ");
  EXPECT_EQ(question.line_text(5).substr(7, 6).back(), '%');
  // One investment without a figure makes all ten set returns unavailable, while investment 1
  // above still shows its percentage.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(question.line_text(6).substr(7 * k, 6), "  N/A ") << k;
}

}  // namespace
}  // namespace qv::optimiser
