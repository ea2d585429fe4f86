// The real binary in a real terminal (tmux at 80 x 25) on the shipped sample
// data: every input is checked where it is typed. A special key is one key
// at every kind of wait, a name the data does not hold is refused at its
// field, the status line of Esc never reaches a capture, a blank code and a
// count a plan cannot take are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

class CheckedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
  }

  TmuxSession& start() {
    session_ = std::make_unique<TmuxSession>(dir_.path());
    EXPECT_EQ(session_->pane_size(), "80x25");
    EXPECT_TRUE(session_->wait_for("CLIENT FILE CODE")) << session_->capture();
    return *session_;
  }

  void wait(const std::string& text) { ASSERT_TRUE(session_->wait_for(text)) << session_->capture(); }
  void wait_gone(const std::string& text) {
    ASSERT_TRUE(session_->wait_for([&](const std::string& screen) { return screen.find(text) == std::string::npos; }))
        << session_->capture();
  }
  bool shows(const std::string& text) const { return session_->capture().find(text) != std::string::npos; }

  // Each name typed, ended with Enter unless it fills its field.
  void type_names(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      session_->type(name);
      if (name.size() < 5) session_->send_keys({"Enter"});
    }
  }

  // Lines 1 to 24 of the pane as a capture image holds them, the line with
  // `prompt` (drawn after the capture) blank.
  std::string screen_image(const std::string& prompt) const {
    std::string image;
    for (int y = 1; y <= 24; ++y) {
      std::string text = session_->line(y);
      if (text.find(prompt) != std::string::npos) text.clear();
      text.resize(80, ' ');
      image += text + "\r\n";
    }
    return image;
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(CheckedInput, ACursorOrPageKeyIsOneKeyAtEveryKindOfWait) {
  dir_.write("AB  1", "AB   FILE \r\n");
  TmuxSession& s = start();

  // Existing-file question (keyin): Down restarts; its second code, the
  // letter P, must not answer the question asked next.
  s.type("AB");
  s.send_keys({"Enter"});
  wait("FILE EXISTS - P)ROCEED or R)E-START ?");
  s.send_keys({"Down"});
  wait_gone("FILE EXISTS");
  s.type("AB");
  s.send_keys({"Enter"});
  wait("FILE EXISTS - P)ROCEED or R)E-START ?");
  EXPECT_FALSE(shows("NUMBER OF INVESTMENTS ?"));
  s.type("p");
  wait("NUMBER OF INVESTMENTS ?");

  // The count's message (keyin).
  s.type("1");
  s.send_keys({"Enter"});
  wait("MUST BE GREATER THAN 1 - PLEASE RE-ENTER");
  s.send_keys({"NPage"});
  wait_gone("MUST BE GREATER");
  s.type("3");
  s.send_keys({"Enter"});
  wait("NAME OF INVESTMENT");
  type_names({"SMALL", "GOVT", "CORP"});

  // "Any changes (y/n)?" (keyin): PgDn goes on to the table, which waits.
  wait("Any changes (y/n)?");
  s.send_keys({"NPage"});
  wait("PRESS RETURN TO CONTINUE");
  EXPECT_TRUE(shows("AVG. RETURN")) << s.capture();
  // The table and the covariance matrix (keyin), the correlation matrix (read_kb).
  s.send_keys({"NPage"});
  wait("COVARIANCE MATRIX");
  wait("PRESS RETURN TO CONTINUE");
  s.send_keys({"NPage"});
  wait("CORRELATION MATRIX");
  wait("PRESS RETURN TO CONTINUE");
  s.send_keys({"NPage"});
  // The efficient sets (grabchar), the optimum portfolios (keyin).
  wait("Press any key to continue");
  s.send_keys({"NPage"});
  wait("OPTIMUM PORTFOLIOS");
  wait("PRESS RETURN TO CONTINUE");
  s.send_keys({"NPage"});
  wait("MM Portfolio :");
  s.type("40");
  s.send_keys({"Enter"});
  s.type("4.5");
  s.send_keys({"Enter"});
  wait("PRESS RETURN TO END");
  s.send_keys({"NPage"});
  wait("MODEL PORTFOLIO");
  s.send_keys({"Enter", "Enter"});
  s.type("12");
  s.send_keys({"Enter"});
  s.type("5");
  s.send_keys({"Enter"});
  // The model question (keyin): PgDn ends the models, and the final wait
  // waits for a key of its own.
  wait("MORE MODELS y/n ?");
  s.send_keys({"NPage"});
  wait("PRESS ANY KEY TO EXIT");
  s.send_keys({"Enter"});
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  // The three statistics screens, the optimum portfolios, the mix, one model.
  EXPECT_EQ(dir_.read("alocdump").size(), 6u * 1968u);
  EXPECT_EQ(s.stty_after(), s.stty_before());
}

// F1 at each field shows what the field means below the editing keys, and
// a key closes it without typing into the field; the count refuses what is
// no number where its other messages stand; Ctrl-C in a field says how the
// program ends.
TEST_F(CheckedInput, F1AtEveryFieldSaysWhatItHoldsAndTheCountAndCtrlCSayWhatIsWrong) {
  TmuxSession& s = start();
  const auto help_at_field = [&](const std::string& first_line, const std::string& another = "") {
    s.send_keys({"F1"});
    wait("|  " + first_line);
    EXPECT_TRUE(shows("|  " + another)) << s.capture();
    EXPECT_TRUE(shows("|  Ctrl-Enter        leave the field unchanged")) << "the editing keys stay listed";
    s.type("q");  // closes the window; not typed into the field
    wait_gone(first_line);
  };
  help_at_field("Client code: up to 4 letters or digits, then Enter.");
  s.type("AB");
  s.send_keys({"Enter"});
  wait("NUMBER OF INVESTMENTS ?");
  help_at_field("Number of investments: digits, 2 to 9 in a plan,", "2 to 10 for STAT");

  s.send_keys({"C-c"});
  wait("ALT-X ENDS THE PROGRAM");
  EXPECT_EQ(s.line(25), "Invalid function key  ALT-X ENDS THE PROGRAM");
  s.type("x");
  s.send_keys({"Enter"});
  wait("NOT A NUMBER - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(8), "    NOT A NUMBER - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(25), "") << "the Ctrl-C line went at the next key";
  s.send_keys({"Enter"});
  wait_gone("NOT A NUMBER");
  s.type("3");
  s.send_keys({"Enter"});
  wait("NAME OF INVESTMENT");
  type_names({"SMALL", "GOVT", "CORP"});
  wait("Any changes (y/n)?");
  s.type("n");
  for (const char* screen : {"AVG. RETURN", "COVARIANCE MATRIX", "CORRELATION MATRIX"}) {
    wait(screen);
    wait("PRESS RETURN TO CONTINUE");
    s.send_keys({"Enter"});
    wait_gone(screen);
  }
  wait("Press any key to continue");
  s.send_keys({"Enter"});
  wait("OPTIMUM PORTFOLIOS");
  s.send_keys({"Enter"});
  wait("MM Portfolio :");
  help_at_field("Money-market share: percent of the portfolio held in");
  s.type("40");
  s.send_keys({"Enter"});
  help_at_field("Money-market return: percent a period, such as 4.5;");
  s.type("4.5");
  s.send_keys({"Enter"});
  wait("PRESS RETURN TO END");
  s.send_keys({"Enter"});
  wait("MODEL PORTFOLIO");
  help_at_field("Money-market share: percent of the portfolio held in");
  s.send_keys({"Enter"});
  help_at_field("Money-market return: percent a period, such as 4.5;");
  s.send_keys({"Enter"});
  help_at_field("S&P return assumed for the model: percent a period,");
  s.type("12");
  s.send_keys({"Enter"});
  help_at_field("T-bill (TBL) return assumed for the model: percent a");
  s.type("5");
  s.send_keys({"Enter"});
  wait("MORE MODELS y/n ?");
  s.type("n");
  wait("PRESS ANY KEY TO EXIT");
  s.send_keys({"Enter"});
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  EXPECT_NE(dir_.read("AB.html").find("12"), std::string::npos);
}

TEST_F(CheckedInput, ANameTheDataDoesNotHoldIsRefusedAndF1ListsTheNamesItHolds) {
  TmuxSession& s = start();
  s.type("AB");
  s.send_keys({"Enter"});
  wait("NUMBER OF INVESTMENTS ?");
  s.type("2");
  s.send_keys({"Enter"});
  wait("NAME OF INVESTMENT");
  s.type("ZULU");
  s.send_keys({"Enter"});
  wait("NOT IN DATAZ - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(24), std::string(9, ' ') + "NOT IN DATAZ - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(9), "") << "the first field is asked again, empty";

  s.send_keys({"F1"});
  wait("Names in DATAZ:");
  EXPECT_TRUE(shows("|  S&P    TBL    GOVT   CORP   SMALL  CPI  ")) << s.capture();
  s.type("q");  // closes the window; not typed into the field
  wait_gone("Names in DATAZ:");

  type_names({"SMALL", "GOVT"});
  wait("Any changes (y/n)?");
  EXPECT_EQ(s.line(24), "") << "the message goes once a name is taken";
  s.type("n");
  wait("AVG. RETURN");
  EXPECT_EQ(s.line(9).substr(0, 9), "    SMALL");
  EXPECT_EQ(s.line(9).substr(14, 8), "   13.14") << "its own mean return (131.43 / 10), not zeros";
}

TEST_F(CheckedInput, EscInTheMoneyMarketAndModelFieldsLeavesNoStatusLineInTheCaptures) {
  TmuxSession& s = start();
  s.type("AB");
  s.send_keys({"Enter"});
  wait("NUMBER OF INVESTMENTS ?");
  s.type("2");
  s.send_keys({"Enter"});
  type_names({"SMALL", "GOVT"});
  wait("Any changes (y/n)?");
  s.type("n");
  for (const char* prompt : {"AVG. RETURN", "COVARIANCE MATRIX", "CORRELATION MATRIX"}) {
    wait(prompt);
    wait("PRESS RETURN TO CONTINUE");
    s.send_keys({"Enter"});
  }
  wait("Press any key to continue");
  s.send_keys({"Enter"});
  wait("OPTIMUM PORTFOLIOS");
  s.send_keys({"Enter"});

  wait("MM Portfolio :");
  s.send_keys({"Escape"});
  wait(" Field entry: INSERT");  // typing waits for Esc to count on its own
  s.type("40");
  s.send_keys({"Enter"});
  wait_gone(" Field entry:");  // the share's field has ended
  s.send_keys({"Escape"});
  wait(" Field entry: INSERT");
  s.type("4.5");
  s.send_keys({"Enter"});
  wait("PRESS RETURN TO END");
  EXPECT_EQ(s.line(1), "") << "line 1 is put back when the field ends";
  const std::string mix = screen_image("PRESS RETURN TO END");
  s.send_keys({"Enter"});

  wait("MODEL PORTFOLIO");
  s.send_keys({"Escape"});
  wait(" Field entry: INSERT");
  s.send_keys({"Enter", "Enter"});
  s.type("12");
  s.send_keys({"Enter"});
  s.type("5");
  s.send_keys({"Enter"});
  wait("MORE MODELS y/n ?");
  EXPECT_EQ(s.line(1), "MODEL PORTFOLIO");
  const std::string model = screen_image("MORE MODELS y/n ?");
  s.type("n");
  wait("PRESS ANY KEY TO EXIT");
  s.send_keys({"Enter"});
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();

  const std::string file = dir_.read("alocdump");
  ASSERT_EQ(file.size(), 6u * 1968u);
  EXPECT_EQ(file.find("Field entry"), std::string::npos);
  EXPECT_EQ(file.substr(4 * 1968, 1968), mix);
  EXPECT_EQ(file.substr(5 * 1968, 1968), model);
  EXPECT_EQ(file.substr(5 * 1968, 82), "MODEL PORTFOLIO" + std::string(65, ' ') + "\r\n");
}

TEST_F(CheckedInput, ABlankClientCodeIsRefused) {
  TmuxSession& s = start();
  s.send_keys({"Enter"});
  wait("CODE MAY NOT BE BLANK - RE-ENTER");
  EXPECT_EQ(s.line(24), std::string(19, ' ') + "CODE MAY NOT BE BLANK - RE-ENTER");
  s.type("    ");  // four blanks fill the field
  wait("CODE MAY NOT BE BLANK - RE-ENTER");
  EXPECT_FALSE(shows("NUMBER OF INVESTMENTS ?"));
  s.type("AB");
  s.send_keys({"Enter"});
  wait("NUMBER OF INVESTMENTS ?");
  s.send_keys({"M-x"});
  wait("Do you want to terminate? Y,N");
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  EXPECT_FALSE(dir_.exists("    1"));
}

TEST_F(CheckedInput, ACountOfTenIsRefusedInAFullRunAndTakenInAStatisticsRun) {
  TmuxSession& s = start();
  s.type("AB");
  s.send_keys({"Enter"});
  wait("NUMBER OF INVESTMENTS ?");
  s.type("10");  // a full field ends by itself
  wait("AT MOST 9 IN A PLAN - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(8), std::string(4, ' ') + "AT MOST 9 IN A PLAN - PLEASE RE-ENTER");
  s.type("x");
  wait_gone("AT MOST 9");
  s.type("9");
  s.send_keys({"Enter"});
  wait("NAME OF INVESTMENT");
  s.send_keys({"M-x"});
  wait("Do you want to terminate? Y,N");
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();

  session_.reset();
  TmuxSession& stat = start();
  stat.type("STAT");
  wait("NUMBER OF INVESTMENTS ?");
  stat.type("11");
  wait("MUST BE 10 OR LESS - PLEASE RE-ENTER");
  stat.type("x");
  wait_gone("MUST BE 10 OR LESS");
  stat.type("10");
  wait("NAME OF INVESTMENT");
  EXPECT_FALSE(shows("AT MOST 9"));
  type_names({"SMALL", "GOVT", "CORP", "CPI", "S&P", "TBL", "SMALL", "GOVT", "CORP", "CPI"});
  wait("Any changes (y/n)?");
  stat.type("n");
  wait("AVG. RETURN");
  EXPECT_EQ(stat.line(18).substr(0, 7), "    CPI") << "the tenth investment's row";
  stat.send_keys({"Enter"});
  wait("COVARIANCE MATRIX");
  stat.send_keys({"Enter"});
  wait("PRESS RETURN TO END STAT PROGRAM");
  stat.send_keys({"Enter"});
  ASSERT_EQ(stat.wait_exit(), 0) << stat.capture();
}

}  // namespace
}  // namespace qv::testing
