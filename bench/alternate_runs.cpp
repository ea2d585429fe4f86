// alternate_runs ROUNDS COMMAND [-- COMMAND]...
// where COMMAND is [-l LABEL] [-r FILE]... KEYS PROGRAM [ARG...]
//
// Runs the commands in turn, one run of each per round, so that every
// command meets the machine as it is at that moment: a drift over seconds
// (other work, the processor's clock) falls on all of them alike. Each run
// has KEYS as its standard input and /dev/null as its standard output; the
// files named with -r are removed before each of that command's runs,
// outside the time taken. Prints each command (by its LABEL, or else its
// program and arguments) with its median wall time and its
// quartiles, and the ratio of its median to the first command's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::vector<std::string> removed;
  std::string keys;
  std::vector<char*> argv;  // the program and its arguments, null-terminated
  std::string label;
  std::vector<double> seconds;
};

// The commands of the command line, or nothing when it is not understood.
std::vector<Command> parse(int argc, char** argv) {
  std::vector<Command> commands;
  int i = 2;
  while (i < argc) {
    Command c;
    while (i + 1 < argc && (std::string_view(argv[i]) == "-r" || std::string_view(argv[i]) == "-l")) {
      if (std::string_view(argv[i]) == "-r")
        c.removed.emplace_back(argv[i + 1]);
      else
        c.label = argv[i + 1];
      i += 2;
    }
    if (i + 1 >= argc) return {};
    c.keys = argv[i++];
    while (i < argc && std::string_view(argv[i]) != "--") c.argv.push_back(argv[i++]);
    if (c.argv.empty()) return {};
    if (c.label.empty()) {
      for (const char* word : c.argv) {
        if (!c.label.empty()) c.label += ' ';
        c.label += word;
      }
    }
    c.argv.push_back(nullptr);
    commands.push_back(std::move(c));
    if (i < argc) ++i;  // past "--"
  }
  return commands;
}

// One run's wall time in seconds, or a negative value when it did not start
// or did not end with status 0.
double run_once(const Command& c) {
  for (const std::string& file : c.removed) ::unlink(file.c_str());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, c.keys.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  const bool started = posix_spawn(&pid, c.argv[0], &actions, nullptr, c.argv.data(), environ) == 0;
  const bool ended = started && ::waitpid(pid, &status, 0) == pid;
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  std::vector<Command> commands = parse(argc, argv);
  if (rounds < 1 || commands.empty()) {
    std::fprintf(stderr, "usage: alternate_runs ROUNDS [-l LABEL] [-r FILE]... KEYS PROGRAM [ARG...] [-- ...]\n");
    return 2;
  }
  for (int round = 0; round < rounds; ++round) {
    for (Command& c : commands) {
      const double seconds = run_once(c);
      if (seconds < 0) {
        std::fprintf(stderr, "alternate_runs: %s did not run to a normal end\n", c.label.c_str());
        return 1;
      }
      c.seconds.push_back(seconds);
    }
  }
  const double first = quantile(commands.front().seconds, 0.5);
  for (const Command& c : commands) {
    const double median = quantile(c.seconds, 0.5);
    std::printf("  %-34.34s %6.3f ms (%.3f-%.3f)", c.label.c_str(), median * 1e3, quantile(c.seconds, 0.25) * 1e3,
                quantile(c.seconds, 0.75) * 1e3);
    if (&c != &commands.front()) std::printf("  %5.2f x", median / first);
    std::printf("\n");
  }
  return 0;
}
