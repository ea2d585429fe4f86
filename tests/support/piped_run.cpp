/*
 * Starts bash with its standard streams tied to files, waits for it to end, then reads the output
 * files back. Because the output goes to files and not pipes, the child cannot block on a full
 * pipe while the parent waits.
 */
#include "support/child_wait.h"
#include "support/program_binary.h"
#include "support/piped_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>


extern char** environ;

namespace qv::testing {

PipedRun run_piped(const ScratchDir& dir, const std::string& keys, const std::string& shell_setup) {
  dir.write(".keys", keys);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These names are relative, so the keys written through `dir` are found only while that folder
  // is the current one.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, ".keys", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, ".out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ".err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The binary's path comes in as $0, so no quoting of it is needed.
  const std::string script = shell_setup + "; exec \"$0\"";
  // exec replaces bash with the program in the same process, so limits set by shell_setup stay in
  // force and `pid` is the program's own.
  char* argv[] = {const_cast<char*>("/bin/bash"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()),
                  const_cast<char*>(program_binary()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, "/bin/bash", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  PipedRun run;
  if (spawned != 0) {
    ADD_FAILURE() << "bash could not be started";
    return run;
  }
  run.status = wait_for_child(pid);
  run.out = dir.read(".out");
  run.err = dir.read(".err");
  return run;
}

}  // namespace qv::testing
