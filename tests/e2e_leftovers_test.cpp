// A test process killed in the middle of an end-to-end test, as CTest kills
// one at its time-out, leaves nothing behind: not the tmux server, not the
// program running in it, not the scratch folder nor the pane's records.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

// Runs a helper program that reports where its tmux session lives, kills it with SIGKILL, then
// polls until the session's server, program and two folders have gone. The helper gets one
// argument, the report path, and the appearance of that file is the signal that it may be killed.
// SIGKILL cannot be caught, so no destructor in the helper can do the clearing up.
extern char** environ;

namespace qv::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Tests the condition before the clock, so even a zero limit gives it one try.
template <typename Done>
bool within(std::chrono::seconds limit, Done done) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Signal 0 delivers nothing and just checks that the pid exists. A refusal such as EPERM still
// means a live process, hence the test for ESRCH.
bool process_gone(int pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

bool server_gone(const std::string& name) {
  const char* argv[] = {"tmux", "-L", name.c_str(), "has-session", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "tmux", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // If tmux cannot be started nothing is known about the server, so it counts as still there.
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

TEST(Leftovers, ATestKilledMidRunLeavesNoServerProgramOrFolder) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir here;
  const std::filesystem::path report = here.path() / "where";
  const std::string report_arg = report.string();
  const char* argv[] = {SESSION_LEFT_RUNNING, report_arg.c_str(), nullptr};
  pid_t child = -1;
  ASSERT_EQ(posix_spawn(&child, SESSION_LEFT_RUNNING, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  const bool reported = within(std::chrono::seconds(20), [&] { return std::filesystem::exists(report); });
  // Sent even when the report never came, so that the waitpid below cannot hang on a helper that
  // is still running.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(reported) << "the killed test never had its session running";

  std::ifstream in(report);
  std::string scratch, control, server;
  int program = -1;
  std::getline(in, scratch);
  std::getline(in, control);
  std::getline(in, server);
  in >> program;
  // A failed read leaves 0 here, and kill() takes 0 or a negative pid as a process group, so
  // process_gone needs a positive one.
  ASSERT_GT(program, 0);
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return server_gone(server); })) << "tmux server " << server;
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return process_gone(program); })) << "program " << program;
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return !std::filesystem::exists(scratch); })) << scratch;
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return !std::filesystem::exists(control); })) << control;

  // Whatever stayed all the same goes now, so a failure here leaves nothing
  // either.
  if (!server_gone(server)) {
    const std::string kill_server = "tmux -L '" + server + "' kill-server";
    [[maybe_unused]] const int ignored = std::system(kill_server.c_str());
  }
  // With an error code remove_all does not throw, and a folder already gone is no error.
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  std::filesystem::remove_all(control, ec);
}

}  // namespace
}  // namespace qv::testing
