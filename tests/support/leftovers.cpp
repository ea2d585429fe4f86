#include "support/leftovers.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

extern char** environ;

namespace qv::testing::leftovers {

namespace {

// The watcher: awk reads "+ ticket kind command" and "- ticket" lines until
// the end of its input, then runs the commands still held, the tmux servers'
// before the folders'. The shell starts it in the background and ends at
// once, so the watcher is nobody's child in the test's process tree and is
// not killed with it.
constexpr const char* kWatcher =
    "awk -F '\\t' '"
    "$1 == \"+\" { kind[$2] = $3; command[$2] = $4 } "
    "$1 == \"-\" { delete kind[$2]; delete command[$2] } "
    "END { for (t in command) if (kind[t] == \"server\") system(command[t]); "
    "for (t in command) if (kind[t] == \"folder\") system(command[t]) }"
    "' <&3 3<&- >/dev/null 2>&1 &";

class Watcher {
 public:
  int add(const char* kind, const std::string& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    start();
    const int ticket = ++last_;
    send("+\t" + std::to_string(ticket) + "\t" + kind + "\t" + command + "\n");
    return ticket;
  }
  void withdraw(int ticket) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0) send("-\t" + std::to_string(ticket) + "\n");
  }

 private:
  void start() {
    if (fd_ >= 0) return;
    int ends[2];
    // The write end stays in this process alone: no program it starts
    // inherits it, so the pipe closes exactly when this process ends.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const char* argv[] = {"sh", "-c", kWatcher, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "sh", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (spawned != 0) {
      close(ends[1]);
      throw std::runtime_error("the leftovers watcher could not start");
    }
    fd_ = ends[1];
  }
  void send(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n <= 0) return;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  std::mutex mutex_;
  int fd_ = -1;
  int last_ = 0;
};

Watcher& watcher() {
  static Watcher* w = new Watcher;  // lives as long as the process: the pipe closes with it
  return *w;
}

}  // namespace

std::string shell_quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

int remove_folder(const std::filesystem::path& folder) {
  // A test may have made the folder read-only.
  const std::string q = shell_quoted(folder.string());
  return watcher().add("folder", "chmod -R u+rwx " + q + "; rm -rf " + q);
}

int end_tmux_server(const std::string& socket_name, const std::filesystem::path& socket_path,
                    const std::filesystem::path& records) {
  const std::string pid = shell_quoted((records / "pid").string());
  const std::string status = shell_quoted((records / "status").string());
  // At most five seconds for the program to end on SIGTERM.
  const std::string end_program = "if [ -s " + pid + " ] && [ ! -e " + status + " ]; then p=$(cat " + pid +
                                  "); kill -TERM \"$p\" && for i in $(seq 100); do [ -e " + status +
                                  " ] && break; sleep 0.05; done; fi; ";
  return watcher().add("server", end_program + "tmux -L " + shell_quoted(socket_name) + " kill-server; rm -f " +
                                     shell_quoted(socket_path.string()));
}

void done(int ticket) { watcher().withdraw(ticket); }

}  // namespace qv::testing::leftovers
