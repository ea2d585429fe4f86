/*
 * Drives a program inside a private tmux server by running tmux commands and reading files that a
 * shell wrapper leaves in a control folder. The constructor writes the wrapper and starts the
 * server; from then on keys go in through send-keys, the screen comes back through capture-pane,
 * and the process id, exit status and terminal settings come from the files. Waiting is done by
 * polling for a file or for a screen. The destructor ends the program before the server, and the
 * server before the folder is removed.
 */
#include "support/tmux_session.h"

#include "support/leftovers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace qv::testing {

namespace {

constexpr int kColumns = 80;
constexpr int kLines = 25;

// Runs a program (found on PATH) and returns what it wrote to standard output.
std::string run(const std::vector<std::string>& argv, int* status) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The child needs only the copy on its standard output; both original ends are closed there.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or the read below would never see the end of the output.
  close(out[1]);
  std::string output;
  char buf[4096];
  ssize_t n;
  // Reading comes before waitpid: a child that fills the pipe would block for ever if it were
  // waited for first.
  while ((n = read(out[0], buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    output.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int wait_status = 0;
  if (spawned == 0) waitpid(pid, &wait_status, 0);
  // Follows the shell's convention: 127 when the program could not be started, 128 plus the signal
  // when one ended it, so signal 15 gives 143.
  const int code = spawned != 0 ? 127 : WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (status) *status = code;
  return output;
}

std::string quoted(const std::string& word) { return leftovers::shell_quoted(word); }

// A file that cannot be opened reads as empty text, which the polls take as "not there yet".
std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The condition is tested before the clock, so it is tried at least once, even with a time-out of
// zero.
template <typename Ready>
bool poll_until(Ready ready, TmuxSession::Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

bool TmuxSession::available() {
  int status = 0;
  run({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(const std::filesystem::path& work_dir, const std::string& binary,
                         const std::vector<std::string>& arguments) {
  // The process id keeps test processes running side by side apart, the counter the sessions
  // within one process.
  static std::atomic<int> sessions{0};
  server_ = "quorvant-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  control_ = pattern;
  control_ticket_ = leftovers::remove_folder(control_);
  // Where tmux puts the server's socket.
  const char* tmpdir = std::getenv("TMUX_TMPDIR");
  // For user 1000 without TMUX_TMPDIR this is /tmp/tmux-1000, where the socket bears the server's
  // name.
  const std::filesystem::path sockets = std::filesystem::path(tmpdir && *tmpdir ? tmpdir : "/tmp") /
                                        ("tmux-" + std::to_string(getuid()));
  server_ticket_ = leftovers::end_tmux_server(server_, sockets / server_, control_);

  const std::string c = quoted(control_.string());
  std::string command = quoted(binary);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  std::ofstream script(control_ / "run.sh");
  // The inner sh writes its own process id and then becomes the program through exec, so the id in
  // the file is the program's. The status is written under another name and moved into place last:
  // whoever sees the file "status" finds it complete, and the settings after the run are already
  // saved. If the folder cannot be entered the script stops with 99 and no status file appears.
  script << "cd " << quoted(work_dir.string()) << " || exit 99\n"
         << "stty -g > " << c << "/stty-before; stty -a > " << c << "/stty-before-a\n"
         << "sh -c 'echo $$ > \"$1\"/pid; shift; exec \"$@\"' sh " << c << " " << command << "\n"
         << "echo $? > " << c << "/status.part\n"
         << "stty -g > " << c << "/stty-after; stty -a > " << c << "/stty-after-a\n"
         << "mv " << c << "/status.part " << c << "/status\n"
         // Keep the pane, and so the program's last screen, until the server goes.
         << "exec sleep 100000\n";
  // Closing writes out the buffered text before tmux has sh read the script.
  script.close();

  int status = 0;
  // Each lone ";" separates tmux commands within one call. With exit-empty off the server does not
  // leave while it has no session, and without the status line the pane gets all 25 lines.
  tmux({"start-server", ";", "set-option", "-g", "status", "off", ";", "set-option", "-g", "exit-empty", "off", ";",
        "new-session", "-d", "-s", "main", "-x", std::to_string(kColumns), "-y", std::to_string(kLines), "sh " + quoted((control_ / "run.sh").string())},
       &status);
  if (status != 0) throw std::runtime_error("tmux could not start a session");
}

TmuxSession::~TmuxSession() {
  // A program still running is ended first, and waited for: with only its
  // terminal gone it would see the end of its input and write its files
  // into the scratch folder while that is being removed.
  if (!std::filesystem::exists(control_ / "status")) {
    // The text is empty when the program never got as far as writing its id; then there is nothing
    // to signal.
    const std::string pid = trimmed(read_whole(control_ / "pid"));
    if (!pid.empty() && kill(std::stoi(pid), SIGTERM) == 0)
      poll_until([&] { return std::filesystem::exists(control_ / "status"); }, std::chrono::seconds(5));
  }
  // The server leaves its socket file behind.
  const std::string socket = trimmed(tmux({"display-message", "-p", "#{socket_path}"}));
  tmux({"kill-server"});
  std::error_code ec;
  if (!socket.empty()) std::filesystem::remove(socket, ec);
  std::filesystem::remove_all(control_, ec);
  leftovers::done(server_ticket_);
  leftovers::done(control_ticket_);
}

// No shell stands between run() and tmux, so arguments are passed unquoted; only text that tmux
// hands to a shell, such as the pane's command, needs quoted().
std::string TmuxSession::tmux(const std::vector<std::string>& args, int* status) const {
  std::vector<std::string> argv = {"tmux", "-L", server_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, status);
}

std::string TmuxSession::pane_size() const {
  return trimmed(tmux({"display-message", "-p", "-t", "main", "#{pane_width}x#{pane_height}"}));
}

void TmuxSession::resize(int columns, int lines) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(lines)});
}

// "--" ends the options, so a text such as "-5" is typed, not read as one.
void TmuxSession::type(const std::string& text) { tmux({"send-keys", "-t", "main", "-l", "--", text}); }

// Without -l tmux looks each word up as a key name, so "Enter" presses the key, whereas type()
// would send its five letters.
void TmuxSession::send_keys(const std::vector<std::string>& names) {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), names.begin(), names.end());
  tmux(args);
}

std::vector<std::string> TmuxSession::lines() const {
  std::istringstream in(tmux({"capture-pane", "-p", "-t", "main"}));
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) out.push_back(trimmed(line));
  while (out.size() > static_cast<std::size_t>(kLines) && out.back().empty()) out.pop_back();
  out.resize(std::max<std::size_t>(out.size(), kLines));
  return out;
}

std::string TmuxSession::capture() const {
  std::string text;
  for (const std::string& line : lines()) text += line + "\n";
  return text;
}

std::string TmuxSession::capture_with_history() const { return tmux({"capture-pane", "-p", "-S", "-", "-t", "main"}); }

// A line number outside the capture gives an empty string.
std::string TmuxSession::line(int y) const {
  const std::vector<std::string> all = lines();
  return y >= 1 && static_cast<std::size_t>(y) <= all.size() ? all[static_cast<std::size_t>(y) - 1] : std::string();
}

// Trailing blanks are gone from the capture, so a text that ends in a blank at the end of a line
// is never found.
bool TmuxSession::wait_for(const std::string& text, Duration timeout) const {
  return wait_for([&](const std::string& screen) { return screen.find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::wait_for(const std::function<bool(const std::string&)>& holds, Duration timeout) const {
  return poll_until([&] { return holds(capture()); }, timeout);
}

std::optional<int> TmuxSession::wait_exit(Duration timeout) const {
  if (!poll_until([&] { return std::filesystem::exists(control_ / "status"); }, timeout)) return std::nullopt;
  return std::stoi(read_whole(control_ / "status"));
}

int TmuxSession::program_pid(Duration timeout) const {
  int pid = -1;
  poll_until(
      [&] {
        // The shell creates the file before echo fills it, so an empty file means that the id is
        // still to come.
        const std::string text = trimmed(read_whole(control_ / "pid"));
        if (text.empty()) return false;
        pid = std::stoi(text);
        return true;
      },
      timeout);
  return pid;
}

void TmuxSession::start_recording() {
  const std::filesystem::path record = control_ / "sent";
  int status = 0;
  tmux({"pipe-pane", "-o", "-t", "main", "cat >> " + quoted(record.string())}, &status);
  // Output tmux receives from here on is queued for the pipe; the file is
  // there once the shell that runs cat has opened it.
  if (status != 0 || !poll_until([&] { return std::filesystem::exists(record); }, kDefaultTimeout))
    throw std::runtime_error("tmux could not record the pane's output");
}

std::string TmuxSession::recorded() const { return read_whole(control_ / "sent"); }

std::string TmuxSession::recorded_settled(std::size_t at_least, Duration timeout) const {
  // Bytes the pane has shown may still be on their way through the pipe
  // and cat: the record counts as complete once its size has held for
  // this many polls (20 ms apart).
  constexpr int kSteadyPolls = 8;
  std::error_code ec;
  // No real size equals this start value, so the first reading cannot count as steady. Eight equal
  // comparisons take nine readings, about 160 ms.
  std::uintmax_t last = static_cast<std::uintmax_t>(-1);
  int steady = 0;
  poll_until(
      [&] {
        const std::uintmax_t size = std::filesystem::file_size(control_ / "sent", ec);
        if (ec) return false;
        steady = size == last ? steady + 1 : 0;
        last = size;
        return size >= at_least && steady >= kSteadyPolls;
      },
      timeout);
  return recorded();
}

// Reads as empty until the wrapper has written the file; the settings after the run are there once
// wait_exit() has given a status.
std::string TmuxSession::read_control(const std::string& name) const { return trimmed(read_whole(control_ / name)); }
std::string TmuxSession::stty_before() const { return read_control("stty-before"); }
std::string TmuxSession::stty_after() const { return read_control("stty-after"); }
std::string TmuxSession::stty_before_readable() const { return read_control("stty-before-a"); }
std::string TmuxSession::stty_after_readable() const { return read_control("stty-after-a"); }

std::string TmuxSession::stty_now() const {
  // The device is named to stty because its own standard input is /dev/null in run().
  const std::string tty = trimmed(tmux({"display-message", "-p", "-t", "main", "#{pane_tty}"}));
  return trimmed(run({"stty", "-F", tty, "-g"}, nullptr));
}

}  // namespace qv::testing
