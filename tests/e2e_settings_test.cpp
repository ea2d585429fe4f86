// The real binary in tmux at 80 x 25 with client settings: a new client
// given --settings types limits (every refusal at its field seen once),
// plans within them and keeps them in its settings file; the same client
// again without the option sees them, keeps them with Enter and gets the
// same plan; a settings file that cannot be read starts the screen blank.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

constexpr int kSettingsFields = 3 * 4 + 4;  // three investments, then four

class EndToEndSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
  }

  TmuxSession& start(const std::vector<std::string>& arguments) {
    session_ = std::make_unique<TmuxSession>(dir_.path(), QUORVANT_BINARY, arguments);
    EXPECT_EQ(session_->pane_size(), "80x25");
    wait("CLIENT FILE CODE");
    return *session_;
  }
  void wait(const std::string& text) { ASSERT_TRUE(session_->wait_for(text)) << session_->capture(); }
  void enter() { session_->send_keys({"Enter"}); }
  // Types `text` and Enter into a field, then waits for `message` on line 25.
  void refused(const std::string& text, const std::string& message) {
    session_->type(text);
    enter();
    ASSERT_TRUE(session_->wait_for([&](const std::string&) { return session_->line(25).rfind(message, 0) == 0; }))
        << message << "\n" << session_->capture();
  }

  // Code LS with GOVT, CORP and SMALL through the statistics screens; for
  // the second run the stored names are kept.
  void up_to_the_settings(bool stored) {
    TmuxSession& s = *session_;
    s.type("LS");
    enter();
    if (stored) {
      wait("FILE EXISTS - P)ROCEED or R)E-START ?");
      s.type("p");
      wait("NUMBER OF INVESTMENTS ?");
      s.send_keys({"Enter", "Enter", "Enter", "Enter"});
    } else {
      wait("NUMBER OF INVESTMENTS ?");
      s.type("3");
      enter();
      s.type("GOVT");
      enter();
      s.type("CORP");
      enter();
      s.type("SMALL");
    }
    wait("Any changes (y/n)?");
    s.type("n");
    wait("AVG. RETURN");
    enter();
    wait("COVARIANCE MATRIX");
    enter();
    wait("CORRELATION MATRIX");
    enter();
    wait("CLIENT SETTINGS FOR LS");
  }

  // From the settings screen's end to the end of the run; the optimum
  // portfolios screen's lines and the efficient sets report's line 20.
  void to_the_end() {
    TmuxSession& s = *session_;
    wait("PORTFOLIO'S EFFICIENT SETS");
    wait("Press any key to continue");
    sets_line_ = s.line(20);
    enter();
    wait("OPTIMUM PORTFOLIOS");
    wait("PRESS RETURN TO CONTINUE");
    portfolios_.clear();
    for (int y = 1; y <= 14; ++y) portfolios_.push_back(s.line(y));
    enter();
    wait("MM Portfolio :");
    s.send_keys({"Enter", "Enter"});
    wait("PRESS RETURN TO END");
    enter();
    wait("MODEL PORTFOLIO");
    s.send_keys({"Enter", "Enter", "Enter", "Enter"});
    wait("MORE MODELS y/n ?");
    s.type("n");
    wait("PRESS ANY KEY TO EXIT");
    enter();
    ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
  std::string sets_line_;
  std::vector<std::string> portfolios_;
};

TEST_F(EndToEndSettings, ANewClientsLimitsThenTheSameClientAgainWithoutTheOption) {
  TmuxSession& s = start({"--settings"});
  up_to_the_settings(false);
  EXPECT_EQ(s.line(3).substr(0, 39), "NAME    MEAN %   S.D. %   MIN %   MAX %");
  EXPECT_EQ(s.line(22), "LIMITS IN PERCENT OF THE PORTFOLIO. BLANK MIN IS 0, BLANK MAX IS 100.");

  // GOVT: every refusal of a field once, then 20 to 50.
  refused("abc", "NOT A NUMBER - PLEASE RE-ENTER");
  refused("101", "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER");
  s.type("20");
  enter();
  refused("10", "MAX IS BELOW MIN - PLEASE RE-ENTER");
  s.type("50");
  enter();
  refused("-5", "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER");
  refused("1000000000", "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER");
  enter();
  refused("0", "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER");
  refused("1.23456", "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER");
  enter();
  // CORP at most 60, SMALL at most 30.
  s.send_keys({"Enter"});
  s.type("60");
  s.send_keys({"Enter", "Enter", "Enter", "Enter"});
  s.type("30");
  s.send_keys({"Enter", "Enter", "Enter", "Enter", "Enter"});
  refused("-1", "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER");
  // Both targets: refused after the last field, back at the first MIN.
  s.type("8");
  enter();
  refused("9", "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(4).substr(26), "20      50") << "every figure kept";
  // Enter to the target risk, which Ctrl-U blanks.
  for (int i = 0; i < kSettingsFields - 2; ++i) enter();
  s.send_keys({"C-u", "Enter", "Enter"});
  to_the_end();

  EXPECT_EQ(sets_line_.substr(16), "EFFICIENT SETS WITHIN THE CLIENT'S LIMITS");
  EXPECT_EQ(portfolios_[0].substr(62), "LIMITS");
  EXPECT_EQ(s.line(3), "Client files: LS  1 to LS  5");
  EXPECT_EQ(dir_.read("LS  5"),
            "LS   FILE \r\n1|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00||||||9.00|");
  struct stat before {};
  ASSERT_EQ(::stat((dir_.path() / "LS  5").c_str(), &before), 0);
  const std::vector<std::string> first_plan = portfolios_;

  // Again, without the option: the stored figures, Enter through them.
  TmuxSession& again = start({});
  up_to_the_settings(true);
  EXPECT_EQ(again.line(4).substr(26), "20.00   50.00") << again.capture();
  EXPECT_EQ(again.line(5).substr(26), "0.00    60.00");
  EXPECT_EQ(again.line(6).substr(26), "0.00    30.00");
  EXPECT_EQ(again.line(18).substr(60), "9.00");
  for (int i = 0; i < kSettingsFields; ++i) enter();
  to_the_end();
  EXPECT_EQ(portfolios_, first_plan) << "the same plan";
  EXPECT_EQ(again.line(3), "Client files: LS  1 to LS  5");
  struct stat after {};
  ASSERT_EQ(::stat((dir_.path() / "LS  5").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not rewritten";
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(EndToEndSettings, ASettingsFileThatCannotBeReadStartsBlank) {
  start({"--settings"});
  up_to_the_settings(false);
  for (int i = 0; i < kSettingsFields; ++i) enter();
  to_the_end();
  // Another layout: the next run, without the option, opens blank.
  const std::string bad = "LS   FILE \r\n7|3|GOVT |10.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||\r\n";
  dir_.write("LS  5", bad);
  start({});
  up_to_the_settings(true);
  ASSERT_TRUE(session_->wait_for([&](const std::string&) {
    return session_->line(25).rfind("LS  5 COULD NOT BE READ - ITS SETTINGS START BLANK", 0) == 0;
  })) << session_->capture();
  EXPECT_EQ(session_->line(4), "GOVT      1.86     4.58") << "every field blank";
  // Minimums over 100 refused after the last field, then mended.
  session_->type("60");
  enter();
  EXPECT_EQ(dir_.read("LS  5"), bad) << "kept until the screen is completed";
  session_->send_keys({"Enter", "Enter", "Enter"});
  session_->type("60");
  for (int i = 0; i < kSettingsFields - 5; ++i) enter();
  refused("", "MINIMUMS ADD UP TO 120.00% - PLEASE RE-ENTER");
  session_->send_keys({"Enter", "Enter", "Enter", "Enter", "C-u"});
  for (int i = 0; i < kSettingsFields - 4; ++i) enter();
  to_the_end();
  EXPECT_EQ(dir_.read("LS  5"),
            "LS   FILE \r\n1|3|GOVT |60.00|100.00|||CORP |0.00|100.00|||SMALL|0.00|100.00|||||||");
}

}  // namespace
}  // namespace qv::testing
