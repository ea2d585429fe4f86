// Whole runs of the real binary in a real terminal (tmux at 80 x 25) on the
// shipped sample data: the capture file holds exactly what the terminal
// showed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "clientfiles/client_files.h"
#include "optimiser/plan_setup.h"
#include "report/report_page.h"
#include "support/page_text.h"
#include "support/report_sample.h"
#include "support/frontier_oracle.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

class EndToEndRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
    session_ = std::make_unique<TmuxSession>(dir_.path());
    ASSERT_EQ(session_->pane_size(), "80x25");
    ASSERT_TRUE(session_->wait_for("CLIENT FILE CODE")) << session_->capture();
  }

  // Waits for `prompt`, then keeps lines 1 to 24 as a capture image would
  // hold them: the prompt line (drawn after the capture) is blank there.
  void keep_screen(const std::string& prompt) {
    ASSERT_TRUE(session_->wait_for(prompt)) << session_->capture();
    std::string image;
    for (int y = 1; y <= 24; ++y) {
      std::string text = session_->line(y);
      if (text.find(prompt) != std::string::npos) text.clear();
      text.resize(80, ' ');
      image += text + "\r\n";
    }
    shown_ += image;
  }

  void enter_names(const std::string& code, const std::vector<std::string>& names) {
    TmuxSession& s = *session_;
    s.type(code);
    if (code.size() < 4) s.send_keys({"Enter"});  // a full field ends by itself
    ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
    s.type(std::to_string(names.size()));
    s.send_keys({"Enter"});
    for (const std::string& name : names) {
      ASSERT_TRUE(s.wait_for("NAME OF INVESTMENT")) << s.capture();
      s.type(name);
      if (name.size() < 5) s.send_keys({"Enter"});
    }
    ASSERT_TRUE(s.wait_for("Any changes (y/n)?")) << s.capture();
    s.type("n");
  }

  void statistics_screens(const std::string& last_prompt) {
    keep_screen("PRESS RETURN TO CONTINUE");
    session_->send_keys({"Enter"});
    ASSERT_TRUE(session_->wait_for("COVARIANCE MATRIX")) << session_->capture();
    keep_screen("PRESS RETURN TO CONTINUE");
    session_->send_keys({"Enter"});
    ASSERT_TRUE(session_->wait_for("CORRELATION MATRIX")) << session_->capture();
    keep_screen(last_prompt);
    session_->send_keys({"Enter"});
  }

  // One model with the money-market entries kept, then the end of the run.
  void one_model_to_the_end(const std::string& sp, const std::string& tbl) {
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.wait_for("MODEL PORTFOLIO")) << s.capture();
    s.send_keys({"Enter", "Enter"});
    s.type(sp);
    s.send_keys({"Enter"});
    s.type(tbl);
    s.send_keys({"Enter"});
    keep_screen("MORE MODELS y/n ?");
    s.type("n");
    ASSERT_TRUE(s.wait_for("PRESS ANY KEY TO EXIT")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  }

  std::string capture_file() const { return dir_.read("alocdump"); }

  // A new client AB of SMALL and GOVT whose run ends with ALT-X at the
  // efficient sets report, after its statistics and before its plan.
  void alt_x_after_the_statistics() {
    TmuxSession& s = *session_;
    enter_names("AB", {"SMALL", "GOVT"});
    statistics_screens("PRESS RETURN TO CONTINUE");
    ASSERT_TRUE(s.wait_for("Press any key to continue")) << s.capture();
    s.send_keys({"M-x"});
    ASSERT_TRUE(s.wait_for("Do you want to terminate? Y,N")) << s.capture();
    s.type("y");
    ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  }

  // Through the efficient sets report, the optimum portfolios and the
  // money-market entries, keeping the result screens.
  void portfolios_and_mix(const std::string& share, const std::string& mm_return) {
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.wait_for("PORTFOLIO'S EFFICIENT SETS")) << s.capture();
    ASSERT_TRUE(s.wait_for("Press any key to continue")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("OPTIMUM PORTFOLIOS")) << s.capture();
    keep_screen("PRESS RETURN TO CONTINUE");
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("MM Portfolio :")) << s.capture();
    s.type(share);
    s.send_keys({"Enter"});
    s.type(mm_return);
    s.send_keys({"Enter"});
    keep_screen("PRESS RETURN TO END");
    s.send_keys({"Enter"});
  }

  // The plan's own inputs, V and the means in plan scale, from the client
  // files the run left.
  FrontierCase plan_inputs(const char* code) const {
    PlanState plan;
    clientfiles::ClientFileNames files;
    CodeText namee = {};
    std::snprintf(namee, sizeof namee, "%-4.4s", code);
    clientfiles::filenam(namee, files);
    clientfiles::secfile(plan, files);
    clientfiles::varfile(plan, files);
    optimiser::plan_setup(plan);
    FrontierCase c;
    c.n = plan.data.n;
    for (int i = 1; i <= plan.data.n; ++i) {
      c.mean[i] = plan.work.b[2][i];
      for (int j = 1; j <= plan.data.n; ++j) c.cov[i][j] = plan.solution.v[i][j];
    }
    return c;
  }

  // A return as shown, in plan scale; one within the half unit of its last
  // digit from an investment's mean is taken as that mean, as the sets at the
  // ends of the frontier are.
  static double plan_return(const FrontierCase& c, double shown_percent) {
    const double r = shown_percent / 10000.0;
    for (int i = 1; i <= c.n; ++i)
      if (std::fabs(r - c.mean[i]) <= 0.005 / 10000.0) return c.mean[i];
    return r;
  }

  // Goes through the efficient sets report, checking its line 20, and the
  // optimum portfolios screen, checking every set against the brute force
  // at its return as shown: weights within what the return's two decimals
  // leave open, risk likewise.
  void expect_long_only_sets(const char* code, const std::string& rule, int investments) {
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.wait_for("Press any key to continue")) << s.capture();
    std::string rule_line = s.line(20).substr(16);
    rule_line.erase(rule_line.find_last_not_of(' ') + 1);
    EXPECT_EQ(rule_line, rule);
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for("PRESS RETURN TO CONTINUE")) << s.capture();
    EXPECT_EQ(s.line(1).substr(62, 9), "LONG-ONLY");
    const FrontierCase inputs = plan_inputs(code);
    ASSERT_EQ(inputs.n, investments);
    for (int k = 1; k <= 10; ++k) {
      const double shown_return = std::stod(s.line(3).substr(static_cast<std::size_t>(7 * k - 1), 5));
      const OracleOptimum best = brute_force_optimum(inputs, plan_return(inputs, shown_return));
      ASSERT_TRUE(best.feasible) << "set " << k << " at " << shown_return;
      const double risk = std::stod(s.line(5).substr(static_cast<std::size_t>(7 * k - 1), 5));
      EXPECT_NEAR(risk, std::sqrt(best.variance) * 10000.0, 0.02) << "set " << k;
      for (int i = 1; i <= investments; ++i) {
        const double weight = std::stod(s.line(11 + i).substr(static_cast<std::size_t>(7 * k - 1), 6));
        EXPECT_GE(weight, 0.0) << "set " << k << " investment " << i;
        EXPECT_NEAR(weight, best.w[i] * 100.0, 0.15) << "set " << k << " investment " << i;
      }
    }
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
  std::string shown_;  // the result screens as the terminal showed them
};

TEST_F(EndToEndRun, StatisticsOnlyRunRecordsWhatTheTerminalShowed) {
  enter_names("STAT", {"SMALL", "GOVT", "CORP"});
  statistics_screens("PRESS RETURN TO END STAT PROGRAM  - DATA IN ALOCDUMP");
  ASSERT_EQ(session_->wait_exit(), 0) << session_->capture();
  EXPECT_EQ(capture_file().size(), 5904u);
  EXPECT_EQ(capture_file(), shown_);
  EXPECT_FALSE(dir_.exists("STAT1")) << "a statistics-only run writes no client file";
  // On the cleared screen, where the results went: no client files to tell.
  EXPECT_EQ(session_->capture(), "Report: STAT.html\nScreens: alocdump\n" + std::string(23, '\n'));
  EXPECT_EQ(session_->stty_after(), session_->stty_before());
}

TEST_F(EndToEndRun, FullRunToTheEndRecordsEveryResultScreen) {
  TmuxSession& s = *session_;
  enter_names("AB", {"SMALL", "GOVT", "CORP"});
  statistics_screens("PRESS RETURN TO CONTINUE");
  portfolios_and_mix("40", "4.5");

  for (const char* sp : {"12", "8"}) {
    ASSERT_TRUE(s.wait_for("MODEL PORTFOLIO")) << s.capture();
    s.send_keys({"Enter", "Enter"});  // keep the money-market entries
    s.type(sp);
    s.send_keys({"Enter"});
    s.type("5");
    s.send_keys({"Enter"});
    keep_screen("MORE MODELS y/n ?");
    s.type(std::string(sp) == "12" ? "y" : "n");
  }
  ASSERT_TRUE(s.wait_for("PRESS ANY KEY TO EXIT")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();

  // Three statistics screens, the optimum portfolios, the mix, two models.
  EXPECT_EQ(capture_file().size(), 7u * 1968u);
  EXPECT_EQ(capture_file(), shown_);
  for (const char* file : {"AB  1", "AB  2", "AB  3", "AB  4"}) EXPECT_TRUE(dir_.exists(file)) << file;
  EXPECT_EQ(s.line(1), "Report: AB.html");
  EXPECT_EQ(s.line(2), "Plan as CSV: AB.csv");
  EXPECT_EQ(s.line(3), "Screens: alocdump");
  EXPECT_EQ(s.line(4), "Client files: AB  1 to AB  4");
  EXPECT_EQ(s.line(5), "");
  EXPECT_EQ(s.stty_after(), s.stty_before());
}

// S&P, GOVT and SMALL have no closed-form range in the sample data: the run
// goes on with the long-only sets and says so on every screen that shows them.
TEST_F(EndToEndRun, NoClosedFormRangeRunsOnTheLongOnlySets) {
  TmuxSession& s = *session_;
  enter_names("LO", {"S&P", "GOVT", "SMALL"});
  statistics_screens("PRESS RETURN TO CONTINUE");

  ASSERT_TRUE(s.wait_for("Press any key to continue")) << s.capture();
  EXPECT_EQ(s.line(20).substr(16, 59), "LONG-ONLY SETS - NO CLOSED-FORM RANGE KEEPS WEIGHTS IN 0..1");
  s.send_keys({"Enter"});

  ASSERT_TRUE(s.wait_for("OPTIMUM PORTFOLIOS")) << s.capture();
  keep_screen("PRESS RETURN TO CONTINUE");
  EXPECT_EQ(s.line(1).substr(62, 9), "LONG-ONLY");
  // Set 10 is the highest mean return on offer, the S&P's 17.70%: all in it.
  EXPECT_EQ(s.line(3).substr(69, 6), "17.70%");
  EXPECT_EQ(s.line(12).substr(0, 5), "S&P  ");
  EXPECT_EQ(s.line(12).substr(69, 6), "100.00");
  s.send_keys({"Enter"});

  ASSERT_TRUE(s.wait_for("MM Portfolio :")) << s.capture();
  s.type("50");
  s.send_keys({"Enter"});
  s.type("4");
  s.send_keys({"Enter"});
  keep_screen("PRESS RETURN TO END");
  EXPECT_EQ(s.line(8).substr(69, 6), " 50.00") << "half of the long-only weight";
  s.send_keys({"Enter"});

  one_model_to_the_end("12", "5");

  EXPECT_EQ(capture_file().size(), 6u * 1968u);
  EXPECT_EQ(capture_file(), shown_);
  EXPECT_EQ(s.stty_after(), s.stty_before());
}

// SMALL, GOVT and CORP keep every weight in 0..1 only below their
// minimum-variance return: the long-only sets, from the least risk at 2.58%
// up to SMALL's 13.1%.
TEST_F(EndToEndRun, NoEfficientClosedFormSetRunsOnTheLongOnlySets) {
  enter_names("AB", {"SMALL", "GOVT", "CORP"});
  statistics_screens("PRESS RETURN TO CONTINUE");
  expect_long_only_sets("AB", "LONG-ONLY SETS - NO EFFICIENT CLOSED-FORM SET IN 0..1", 3);
  EXPECT_EQ(session_->line(3).substr(6, 6), " 2.58%");
  EXPECT_EQ(session_->line(3).substr(69, 6), "13.10%");
  EXPECT_EQ(session_->line(12).substr(69, 6), "100.00") << "set 10 is all SMALL";
}

// Three investments of one mean return: the closed form's second inversion
// has nothing to work on, the long-only sets are each the least-risk mix.
TEST_F(EndToEndRun, MeansTooAlikeForTheClosedFormRunOnTheLongOnlySets) {
  dir_.write("DATAZ",
             "5|SAME MEANS|\r\n"
             "S&P  |5.50|18.79|31.71|24.02|18.37|-0.99|52.62|31.56|6.56|-10.8|0|\r\n"
             "TBL  |0.81|1.10|1.20|1.49|1.66|1.82|0.86|1.57|2.46|3.14|0|\r\n"
             "EVEN |4|6|4|6|4|6|4|6|4|6|0|\r\n"
             "SWING|2|8|5|5|3|7|5|5|4|6|0|\r\n"
             "DRIFT|9|1|5|3|7|5|6|4|2|8|0|\r\n");
  enter_names("SM", {"EVEN", "SWING", "DRIFT"});
  statistics_screens("PRESS RETURN TO CONTINUE");
  expect_long_only_sets("SM", "LONG-ONLY SETS - THE CLOSED FORM CANNOT BE SOLVED", 3);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(session_->line(3).substr(7 * k - 1, 6), " 5.00%") << k;
}

// Line y (1 to 24) of captured screen `screen` (0 first).
std::string captured_line(const std::string& capture, int screen, int y) {
  return capture.substr(static_cast<std::size_t>((screen * 24 + y - 1) * 82), 80);
}

// Each of `count` slots of `width` columns, the first at column `first` and
// one every `step`, holds one figure (or asterisks) and nothing runs into
// the column after it.
void expect_slots(const std::string& line, int first, int step, int count, int width, const std::string& what) {
  static const std::regex figure(" *(-?[0-9]+\\.[0-9]+%?|\\*+) *");
  for (int k = 0; k < count; ++k) {
    const auto at = static_cast<std::size_t>(first - 1 + k * step);
    EXPECT_TRUE(std::regex_match(line.substr(at, static_cast<std::size_t>(width)), figure))
        << what << ", figure " << k + 1 << ": " << line;
    const std::size_t after = at + static_cast<std::size_t>(width);
    if (after < line.size()) {
      EXPECT_EQ(line[after], ' ') << what << ": " << line;
    }
  }
}

// Figures far too wide for their slots: each slot shows asterisks, every
// other figure stays in its column, and no line wraps.
TEST_F(EndToEndRun, FiguresTooWideForTheirSlotsShowAsterisks) {
  dir_.write("DATAZ",
             "5|SPILL|\r\n"
             "S&P  |5.50|18.79|31.71|24.02|18.37|-0.99|52.62|31.56|6.56|-10.8|-10.8|\r\n"
             "TBL  |0.81|1.10|1.20|1.49|1.66|1.82|0.86|1.57|2.46|3.14|3.14|\r\n"
             "NEG01|-8.61|-4.57|-18.0|-13.4|-15.6|-1.24|-20.5|-17.9|-30.0|-17.4|0|\r\n"
             "NEG02|-11.1|-1.95|-2.29|-20.2|-0.33|-24.4|-5.30|-25.3|-17.9|-27.8|0|\r\n"
             "AAAAA|20.00|-5.57|49.17|-24.2|31.13|48.31|-9.54|50.59|48.50|-28.3|0|\r\n");
  enter_names("SP", {"NEG01", "NEG02", "AAAAA"});
  statistics_screens("PRESS RETURN TO CONTINUE");
  portfolios_and_mix("40", "4.5");
  one_model_to_the_end("12", "5");

  const std::string dump = capture_file();
  ASSERT_EQ(dump.size(), 6u * 1968u);
  EXPECT_EQ(dump, shown_);
  for (int y = 9; y <= 11; ++y) expect_slots(captured_line(dump, 0, y), 15, 15, 4, 8, "statistics");
  for (int screen : {1, 2})
    for (int r = 1; r <= 3; ++r) expect_slots(captured_line(dump, screen, r + 2), 25, 10, r, 6, "matrix");
  // Sets 1 and 2 return -12.62% and -10.08%; sets 3 to 6 have risks of
  // -109.8% to 15795.0% of their returns.
  EXPECT_EQ(captured_line(dump, 3, 3).substr(0, 27), "RETURN****** ****** -7.53% ");
  EXPECT_EQ(captured_line(dump, 3, 7).substr(0, 48), "R/R%  -50.8% -68.7% ****** ****** ****** ****** ");
  for (int y : {3, 5, 7, 8, 12, 13, 14}) expect_slots(captured_line(dump, 3, y), 7, 7, 10, 6, "portfolios");
  for (int y : {4, 5, 6}) expect_slots(captured_line(dump, 4, y), 8, 7, 10, 6, "mix");
  for (int y : {8, 9, 10}) expect_slots(captured_line(dump, 4, y), 7, 7, 10, 6, "mix weights");
  EXPECT_EQ(captured_line(dump, 5, 5).substr(0, 27), "RETURN ****** ****** 51.37%");
  expect_slots(captured_line(dump, 5, 5), 8, 7, 3, 6, "model investments");
  expect_slots(captured_line(dump, 5, 7), 8, 7, 10, 6, "model portfolios");
  // The report page's tables hold the figures themselves.
  const std::string page = dir_.read("SP.html");
  EXPECT_NE(page.find("<td>-12.62%</td><td>-10.08%</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>-109.8%</td>"), std::string::npos);
}

// A run that ends after its statistics, before its optimum portfolios,
// leaves the page of an earlier run that shows a plan as it was, and says so.
TEST_F(EndToEndRun, ARunEndedBeforeItsPortfoliosKeepsAnEarlierPageThatShowsAPlan) {
  TmuxSession& s = *session_;
  const std::string earlier = report::build_report_page(sample_run_report(fixture("sample_run.alocdump")));
  dir_.write("AB.html", earlier);
  ASSERT_NO_FATAL_FAILURE(alt_x_after_the_statistics());
  EXPECT_EQ(dir_.read("AB.html"), earlier);
  const std::string shown = s.capture();
  EXPECT_NE(shown.find("Report: AB.html (kept from an earlier run)\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Screens: alocdump\n"), std::string::npos) << shown;
}

// The same run over an earlier page without a plan replaces it.
TEST_F(EndToEndRun, ARunEndedBeforeItsPortfoliosReplacesAnEarlierPageWithoutAPlan) {
  TmuxSession& s = *session_;
  report::RunReport statistics_only = sample_run_report(fixture("sample_run.alocdump"));
  statistics_only.plan.reset();
  statistics_only.money_market.reset();
  statistics_only.models.clear();
  dir_.write("AB.html", report::build_report_page(statistics_only));
  ASSERT_NO_FATAL_FAILURE(alt_x_after_the_statistics());
  const std::string page = dir_.read("AB.html");
  EXPECT_EQ(text_of(element_with_id(page, "statistics-table", "table")).find("CORP"), std::string::npos)
      << "the page is this run's, of SMALL and GOVT alone";
  EXPECT_NE(s.capture().find("Report: AB.html\n"), std::string::npos) << s.capture();
}

TEST_F(EndToEndRun, AltXAtAModelFieldEndsAtOnce) {
  TmuxSession& s = *session_;
  enter_names("AB", {"SMALL", "GOVT"});
  statistics_screens("PRESS RETURN TO CONTINUE");
  ASSERT_TRUE(s.wait_for("Press any key to continue")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("PRESS RETURN TO CONTINUE")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("MM Portfolio :")) << s.capture();
  s.send_keys({"Enter", "Enter"});
  ASSERT_TRUE(s.wait_for("PRESS RETURN TO END")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("MODEL PORTFOLIO")) << s.capture();
  const std::string before = capture_file();

  s.send_keys({"M-x"});
  ASSERT_TRUE(s.wait_for("Do you want to terminate? Y,N")) << s.capture();
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  // Below the closing message, on lines of their own, where the results went;
  // the last screen stays above them.
  // (The last line's end scrolls the screen by one.)
  EXPECT_EQ(s.line(20).substr(0, 28), " Normal end to this program.") << s.capture();
  EXPECT_EQ(s.line(21), "Report: AB.html");
  EXPECT_EQ(s.line(22), "Plan as CSV: AB.csv");
  EXPECT_EQ(s.line(23), "Screens: alocdump");
  EXPECT_EQ(s.line(24), "Client files: AB  1 to AB  4");
  EXPECT_EQ(s.line(25), "");
  EXPECT_NE(s.capture_with_history().find("MODEL PORTFOLIO"), std::string::npos) << "the last screen stays";
  EXPECT_EQ(capture_file(), before) << "no model was recorded";
  EXPECT_EQ(s.stty_after(), s.stty_before());
}

}  // namespace
}  // namespace qv::testing
