// The real binary with its keys piped to standard input (quorvant < keys):
// the same key decoder, nothing written anywhere, and the end of the input
// ends the run with a message instead of a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <string>

#include "support/child_wait.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace qv::testing {
namespace {

struct RunResult {
  int status = -1;  // exit status, 128 + n after signal n
  std::string out, err;
};

// Runs the program in the current (scratch) folder with `keys` as its
// standard input; a run that does not end within the time-out is killed.
RunResult run_with_keys(const ScratchDir& dir, const std::string& keys) {
  dir.write(".keys", keys);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, ".keys", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, ".out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ".err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char* argv[] = {const_cast<char*>(QUORVANT_BINARY), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, QUORVANT_BINARY, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  RunResult run;
  if (spawned != 0) return run;

  run.status = wait_for_child(pid);
  run.out = dir.read(".out");
  run.err = dir.read(".err");
  return run;
}

TEST(StreamRun, AltXAndYEndTheRunWithStatusZero) {
  ScratchDir dir;
  const RunResult run = run_with_keys(dir, "AB\r\x1bxy");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(StreamRun, SpineToTheMissingReturnDataFile) {
  ScratchDir dir;
  // Code, a refused count, the count, then the key after the missing-file
  // message, which comes before any name.
  const RunResult run = run_with_keys(dir, "AB\r1\r 3\r ");
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quorvant: DATAZ: No such file or directory\n");
}

TEST(StreamRun, EndOfInputWhileWaitingEndsWithAMessageAndAFailure) {
  for (const std::string keys : {"", "AB\r", "AB\r\x1b", "AB\r\x1b["}) {
    ScratchDir dir;
    const RunResult run = run_with_keys(dir, keys);
    EXPECT_NE(run.status, 0) << keys.size();
    EXPECT_LT(run.status, 128) << "ended by a signal";
    EXPECT_NE(run.err.find("input ended"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace qv::testing
