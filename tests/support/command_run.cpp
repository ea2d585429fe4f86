/*
 * Starts the program with posix_spawn, its output going to nameless temporary files, waits for its
 * end and then reads the files back. Since no pipe is used, a large output cannot fill one and
 * stall the child. With a terminal given, standard output goes there and out stays empty.
 */
#include "support/command_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>

#include "support/child_wait.h"
#include "support/program_binary.h"

extern char** environ;

namespace qv::testing {

namespace {

// A file with no name, outside the folder the program runs in.
std::string contents_of(std::FILE* file) {
  std::string text;
  char buffer[4096];
  // The child's descriptor shares its file position with this one and leaves it after the output,
  // so pread is given its own offset, the number of bytes read so far.
  for (ssize_t n; (n = pread(fileno(file), buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

CommandRun run_command(const std::vector<std::string>& args, int terminal) {
  CommandRun run;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (out == nullptr || err == nullptr) {
    ADD_FAILURE() << "no temporary file for the program's output";
    if (out != nullptr) std::fclose(out);
    if (err != nullptr) std::fclose(err);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (terminal >= 0) {
    posix_spawn_file_actions_adddup2(&actions, terminal, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, terminal, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
  }
  posix_spawn_file_actions_adddup2(&actions, fileno(err), STDERR_FILENO);
  const char* binary = program_binary();
  std::vector<char*> argv{const_cast<char*>(binary)};
  // argv only points into the strings of args, which outlive the spawn call.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    run.status = wait_for_child(pid);
    run.out = contents_of(out);
    run.err = contents_of(err);
  } else {
    ADD_FAILURE() << "cannot start " << binary;
  }
  std::fclose(out);
  std::fclose(err);
  return run;
}

}  // namespace qv::testing
