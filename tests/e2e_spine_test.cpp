// The real binary in a real terminal (tmux at 80 x 25): the spine of a run,
// the existing-file question, ALT-X, signals and resizing.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <string>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

const std::string kQuery = "          Do you want to terminate? Y,N";

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts the program in the scratch folder and waits for the code prompt.
  TmuxSession& start() {
    session_ = std::make_unique<TmuxSession>(dir_.path());
    EXPECT_EQ(session_->pane_size(), "80x25");
    EXPECT_TRUE(session_->wait_for("CLIENT FILE CODE")) << session_->capture();
    return *session_;
  }

  void expect_terminal_as_before(const TmuxSession& s) {
    EXPECT_EQ(s.stty_after(), s.stty_before()) << "before:\n" << s.stty_before_readable() << "\nafter:\n"
                                               << s.stty_after_readable();
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(EndToEnd, SpineFromSplashToTheOrderlyExit) {
  TmuxSession& s = start();
  EXPECT_EQ(s.line(8), std::string(22, ' ') + "QUORVANT 3.1");
  EXPECT_EQ(s.line(15), std::string(17, ' ') + "Orvellan Financial Services Corporation");
  EXPECT_EQ(s.line(22), std::string(9, ' ') + "CLIENT FILE CODE");

  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  EXPECT_EQ(s.line(2), std::string(25, ' ') + "ORVELLAN FINANCIAL SERVICES");
  EXPECT_EQ(s.line(4), std::string(21, ' ') + std::string(36, '-'));

  s.type("1");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("MUST BE GREATER THAN 1 - PLEASE RE-ENTER")) << s.capture();
  s.type("x");
  ASSERT_TRUE(s.wait_for([](const std::string& screen) { return screen.find("MUST BE") == std::string::npos; }))
      << s.capture();
  s.type("3");
  s.send_keys({"Enter"});
  // The return data is read before any name is typed, and this folder has none.
  ASSERT_TRUE(s.wait_for("DATAZ FILE MUST BE ON DEFAULT DRIVE !")) << s.capture();
  EXPECT_EQ(s.capture().find("NAME OF INVESTMENT"), std::string::npos);
  s.type(" ");
  ASSERT_EQ(s.wait_exit(), 4) << s.capture();
  // The orderly exit leaves the terminal blank but for the line that says why.
  EXPECT_EQ(s.capture(), "quorvant: DATAZ: No such file or directory" + std::string(25, '\n'));
  expect_terminal_as_before(s);
}

TEST_F(EndToEnd, ExistingClientFileAsksToProceedOrRestart) {
  dir_.write("AB  1", "any content\r\n");
  TmuxSession& s = start();
  s.type("ab");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("FILE EXISTS - P)ROCEED or R)E-START ?")) << s.capture();

  s.type("R");
  ASSERT_TRUE(s.wait_for([](const std::string& screen) { return screen.find("FILE EXISTS") == std::string::npos; }))
      << s.capture();
  EXPECT_EQ(s.line(22), std::string(9, ' ') + "CLIENT FILE CODE");  // the field is empty again

  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("FILE EXISTS - P)ROCEED or R)E-START ?")) << s.capture();
  s.type("p");
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
}

TEST_F(EndToEnd, AltXAsksOnLine25AndYEndsWithTheLastScreenShown) {
  TmuxSession& s = start();
  s.send_keys({"M-x"});
  ASSERT_TRUE(s.wait_for(kQuery)) << s.capture();
  EXPECT_EQ(s.line(25), kQuery);

  s.type("q");
  ASSERT_TRUE(s.wait_for(kQuery + " Invalid entry")) << s.capture();
  s.type("N");
  ASSERT_TRUE(s.wait_for([](const std::string& screen) { return screen.find("terminate") == std::string::npos; }))
      << s.capture();

  // Back at the field, which still takes the code.
  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();

  // Escape and x arriving together are ALT-X as well.
  s.send_keys({"Escape", "x"});
  ASSERT_TRUE(s.wait_for(kQuery)) << s.capture();
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  // A run that ended before its statistics wrote no report page, so no line
  // follows the closing message; the shell's prompt starts on a line of its
  // own below it (the screen scrolled up one line to make it).
  EXPECT_EQ(s.line(24), " Normal end to this program.");
  EXPECT_EQ(s.line(25), "");
  EXPECT_EQ(s.capture().find("Report:"), std::string::npos);
  EXPECT_NE(s.capture().find("NUMBER OF INVESTMENTS ?"), std::string::npos);
  expect_terminal_as_before(s);
}

TEST_F(EndToEnd, SigtermWhileWaitingLeavesTheTerminalSane) {
  TmuxSession& s = start();
  EXPECT_NE(s.stty_now(), s.stty_before());  // raw while the program runs
  ASSERT_EQ(kill(s.program_pid(), SIGTERM), 0);
  ASSERT_EQ(s.wait_exit(), 128 + SIGTERM);
  expect_terminal_as_before(s);
}

TEST_F(EndToEnd, OtherEndingSignalsAndCrashesLeaveTheTerminalSaneToo) {
  for (int sig : {SIGHUP, SIGQUIT, SIGSEGV}) {
    session_.reset();
    TmuxSession& s = start();
    ASSERT_EQ(kill(s.program_pid(), sig), 0);
    const std::optional<int> status = s.wait_exit();
    ASSERT_TRUE(status.has_value()) << sig;
    EXPECT_NE(*status, 0) << sig;
    expect_terminal_as_before(s);
  }
}

TEST_F(EndToEnd, ControlKeysAreOrdinaryKeys) {
  TmuxSession& s = start();
  // Ctrl-C, Ctrl-\ and Ctrl-Z neither stop nor end the program: they are typed.
  s.send_keys({"C-c", "C-\\", "C-z"});
  s.send_keys({"M-x"});
  ASSERT_TRUE(s.wait_for(kQuery)) << s.capture();
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  expect_terminal_as_before(s);
}

TEST_F(EndToEnd, StopFromOutsideRestoresTheTerminalAndContinueRepaints) {
  TmuxSession& s = start();
  const int pid = s.program_pid();
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(s.wait_for([&](const std::string&) { return s.stty_now() == s.stty_before(); })) << s.stty_now();

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(s.wait_for([&](const std::string&) { return s.stty_now() != s.stty_before(); }));
  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  EXPECT_NE(s.capture().find("QUORVANT"), std::string::npos);
}

TEST_F(EndToEnd, ASmallTerminalShowsTheSizeNeededUntilItGrows) {
  dir_.write("AB  1", "any content\r\n");  // a code typed blind would ask about this file
  TmuxSession& s = start();
  s.resize(60, 20);
  ASSERT_TRUE(s.wait_for("QUORVANT needs 80 x 25.")) << s.capture();
  EXPECT_NE(s.capture().find("This terminal: 60 x 20."), std::string::npos);

  s.type("AB");  // typing blind is refused
  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for("CLIENT FILE CODE")) << s.capture();
  EXPECT_EQ(s.line(8), std::string(22, ' ') + "QUORVANT 3.1");  // repainted in full
  s.send_keys({"Enter"});
  // The field was left empty, and an empty code is refused.
  ASSERT_TRUE(s.wait_for("CODE MAY NOT BE BLANK - RE-ENTER")) << s.capture();
  s.type("XY");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();

  // ALT-X still ends the program on a small terminal.
  s.resize(50, 10);
  ASSERT_TRUE(s.wait_for("This terminal: 50 x 10.")) << s.capture();
  s.send_keys({"M-x"});
  ASSERT_TRUE(s.wait_for("End the program? Y,N")) << s.capture();
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  expect_terminal_as_before(s);
}

}  // namespace
}  // namespace qv::testing
