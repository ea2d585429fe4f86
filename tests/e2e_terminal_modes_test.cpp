// The real binary in a real terminal (tmux at 80 x 25): Ctrl-S and Ctrl-Q are
// keys like any other rather than flow control, and signals that the program
// was started with ignored (nohup, a background job) stay ignored.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

const std::string kCodeLabel = std::string(9, ' ') + "CLIENT FILE CODE";
const std::string kRefused = "Invalid function key";

// The code prompt's line with `code` typed into its field (column 30).
std::string code_line(const std::string& code) { return kCodeLabel + std::string(4, ' ') + code; }

bool refused_on_line_25(const TmuxSession& s) { return s.line(25).rfind(kRefused, 0) == 0; }

// The signals a process ignores, as the kernel reports them.
bool ignores(int pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word != "SigIgn:") continue;
    std::string mask;
    status >> mask;
    return (std::stoull(mask, nullptr, 16) >> (sig - 1)) & 1;
  }
  return false;
}

class TerminalModes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  TmuxSession& start(const std::string& binary = QUORVANT_BINARY) {
    // The names are asked for only once the return data has been read.
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
    session_ = std::make_unique<TmuxSession>(dir_.path(), binary);
    EXPECT_EQ(session_->pane_size(), "80x25");
    EXPECT_TRUE(session_->wait_for("CLIENT FILE CODE")) << session_->capture();
    return *session_;
  }

  // Ends the program through ALT-X and checks the terminal is as it found it.
  void end_with_alt_x(TmuxSession& s) {
    s.send_keys({"M-x"});
    ASSERT_TRUE(s.wait_for("Do you want to terminate? Y,N")) << s.capture();
    s.type("y");
    ASSERT_EQ(s.wait_exit(), 0) << s.capture();
    EXPECT_EQ(s.stty_after(), s.stty_before()) << "before:\n"
                                               << s.stty_before_readable() << "\nafter:\n"
                                               << s.stty_after_readable();
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalModes, CtrlSAndCtrlQAreKeysAndTheScreenGoesOnChanging) {
  TmuxSession& s = start();
  // Ctrl-S reaches the field, which refuses it as a control character; were
  // it flow control, the terminal would swallow it and stop all output.
  s.send_keys({"C-s"});
  ASSERT_TRUE(s.wait_for([&](const std::string&) { return refused_on_line_25(s); })) << s.capture();
  s.type("A");
  ASSERT_TRUE(s.wait_for([&](const std::string&) { return s.line(22) == code_line("A") && !refused_on_line_25(s); }))
      << s.capture();

  s.send_keys({"C-q"});
  ASSERT_TRUE(s.wait_for([&](const std::string&) { return refused_on_line_25(s); })) << s.capture();
  s.type("B");
  ASSERT_TRUE(s.wait_for([&](const std::string&) { return s.line(22) == code_line("AB") && !refused_on_line_25(s); }))
      << s.capture();

  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  end_with_alt_x(s);
}

TEST_F(TerminalModes, HangupAndInterruptIgnoredAtStartStayIgnored) {
  // The shell sets both signals to be ignored, then becomes the program.
  const std::filesystem::path wrapper = dir_.path() / "started-ignoring";
  std::ofstream(wrapper) << "#!/bin/sh\ntrap '' HUP INT\nexec '" << QUORVANT_BINARY << "'\n";
  std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);

  TmuxSession& s = start(wrapper.string());
  const int pid = s.program_pid();
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(ignores(pid, SIGHUP));
  EXPECT_TRUE(ignores(pid, SIGINT));

  ASSERT_EQ(kill(pid, SIGHUP), 0);
  ASSERT_EQ(kill(pid, SIGINT), 0);
  // Keys sent after the signals are read only once the signals have been
  // dealt with, so an answer to them shows the program took no notice.
  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  EXPECT_FALSE(s.wait_exit(std::chrono::milliseconds(0)).has_value()) << "the program ended";
  EXPECT_EQ(kill(pid, 0), 0);
  EXPECT_NE(s.stty_now(), s.stty_before()) << "the terminal left raw mode";

  s.type("3");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NAME OF INVESTMENT")) << s.capture();
  end_with_alt_x(s);
}

}  // namespace
}  // namespace qv::testing
