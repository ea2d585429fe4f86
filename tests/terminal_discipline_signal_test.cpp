// An ending signal hands over to the action it found at start. When that
// action returns instead of ending the process, the process still ends at
// once, with the terminal's settings as they were before the run: it never
// carries on with the terminal out of raw mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <ostream>

#include "screen/terminal_discipline.h"

namespace qv::screen {
namespace {

int g_told = -1;  // where the earlier handler reports that it ran

void earlier_handler(int) {
  const char byte = 'h';
  [[maybe_unused]] ssize_t ignored = ::write(g_told, &byte, 1);
}

struct EarlierAction {
  const char* name;
  int signal;
  bool ignored;  // else a handler that returns
};

void PrintTo(const EarlierAction& a, std::ostream* os) { *os << a.name; }

constexpr int kCarriedOn = 3;

class SignalWhoseEarlierActionReturns : public ::testing::TestWithParam<EarlierAction> {};

TEST_P(SignalWhoseEarlierActionReturns, EndsTheProcessWithTheTerminalRestored) {
  const EarlierAction& a = GetParam();
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  struct termios before;
  ASSERT_EQ(tcgetattr(terminal, &before), 0);
  int told[2];
  ASSERT_EQ(pipe(told), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(told[0]);
    g_told = told[1];
    struct sigaction earlier;
    std::memset(&earlier, 0, sizeof earlier);
    earlier.sa_handler = a.ignored ? SIG_IGN : earlier_handler;
    sigaction(a.signal, &earlier, nullptr);
    TerminalDiscipline discipline;
    if (!discipline.begin(terminal, terminal, "")) _exit(2);
    raise(a.signal);
    _exit(kCarriedOn);
  }
  close(told[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  char byte = 0;
  const ssize_t got = read(told[0], &byte, 1);
  close(told[0]);

  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_NE(WEXITSTATUS(status), kCarriedOn) << "the process went on after the signal";
  EXPECT_EQ(WEXITSTATUS(status), 128 + a.signal);
  EXPECT_EQ(got, a.ignored ? 0 : 1) << "the earlier handler runs exactly when there is one";

  struct termios after;
  ASSERT_EQ(tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  close(terminal);
  close(master);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalWhoseEarlierActionReturns,
    ::testing::Values(EarlierAction{"TermToAHandlerOfItsOwn", SIGTERM, false},
                      EarlierAction{"UserSignalToAHandlerOfItsOwn", SIGUSR1, false},
                      // Crash signals are taken over even when ignored.
                      EarlierAction{"CrashSignalIgnored", SIGXCPU, true}),
    [](const ::testing::TestParamInfo<EarlierAction>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::screen
