// A signal that interrupts a key read or a wait is not seen as a failure: the
// call goes on until its bytes come.
#include "screen/terminal_io.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace qv::screen {
namespace {

std::atomic<int> g_signals{0};
void count_signal(int) { ++g_signals; }

// Interrupts the calling thread with SIGUSR1 (installed without SA_RESTART,
// so a blocked call fails with EINTR) until a few signals have landed, then
// writes one byte to `fd`.
class Interrupter {
 public:
  explicit Interrupter(int fd) : target_(pthread_self()) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = count_signal;
    sigaction(SIGUSR1, &action, &previous_);
    g_signals = 0;
    thread_ = std::thread([this, fd] {
      while (g_signals < 3) {
        pthread_kill(target_, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      const char byte = 'k';
      [[maybe_unused]] ssize_t ignored = ::write(fd, &byte, 1);
    });
  }
  ~Interrupter() {
    thread_.join();
    sigaction(SIGUSR1, &previous_, nullptr);
  }

 private:
  pthread_t target_;
  struct sigaction previous_;
  std::thread thread_;
};

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int fds[2];
};

TEST(TerminalIo, AWaitGoesOnAcrossSignalsUntilAKeyComes) {
  Pipe keys;
  pollfd fd = {keys.fds[0], POLLIN, 0};
  Interrupter interrupter(keys.fds[1]);
  EXPECT_EQ(terminal_io::wait_ready(&fd, 1, -1), 1);
  EXPECT_TRUE(fd.revents & POLLIN);
}

TEST(TerminalIo, AReadGoesOnAcrossSignalsUntilAKeyComes) {
  Pipe keys;
  char byte = 0;
  {
    Interrupter interrupter(keys.fds[1]);
    EXPECT_EQ(terminal_io::read_some(keys.fds[0], &byte, 1), 1);
  }
  EXPECT_EQ(byte, 'k');
  EXPECT_GE(g_signals.load(), 3);
}

TEST(TerminalIo, AWaitWithATimeLimitEndsAtItWhenNothingComes) {
  Pipe keys;
  pollfd fd = {keys.fds[0], POLLIN, 0};
  EXPECT_EQ(terminal_io::wait_ready(&fd, 1, 10), 0);
}

}  // namespace
}  // namespace qv::screen
