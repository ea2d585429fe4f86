#include "screen/terminal_discipline.h"

#include "screen/terminal_io.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace qv::screen {

namespace {

// Everything a signal handler touches: set before the handlers go in, and
// read there only with async-signal-safe calls.
int g_in = -1;
int g_out = -1;
struct termios g_saved;
struct termios g_raw;
char g_restore[512];
volatile std::size_t g_restore_length = 0;
int g_wake[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;

// Signals that end the process: sent from outside, or a crash. SIGXFSZ is
// not among them: the program ignores it, so a write at a file-size limit
// fails and is reported.
constexpr std::array<int, 8> kEndingFromOutside = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE};
constexpr std::array<int, 8> kCrashes = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU};
constexpr std::array<int, 3> kJobControl = {SIGTSTP, SIGCONT, SIGWINCH};

struct SavedAction {
  int signal = 0;
  bool installed = false;
  struct sigaction previous;
};
std::array<SavedAction, kEndingFromOutside.size() + kCrashes.size() + kJobControl.size()> g_actions{};

// A stack of its own for the crash handlers, so even a stack overflow
// restores the terminal.
alignas(16) char g_alt_stack[64 * 1024];

void restore_from_handler() {
  terminal_io::write_all(g_out, g_restore, g_restore_length);
  tcsetattr(g_in, TCSANOW, &g_saved);
}

void wake() {
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(g_wake[1], &byte, 1);
}

const struct sigaction* previous_action(int sig) {
  for (const auto& a : g_actions) {
    if (a.installed && a.signal == sig) return &a.previous;
  }
  return nullptr;
}

void on_ending_signal(int sig) {
  restore_from_handler();
  // Let the signal do what it did before: end the process (or, under a
  // sanitizer, report the crash first).
  if (const struct sigaction* previous = previous_action(sig)) sigaction(sig, previous, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // The earlier action returned (a handler of its own, or the signal was
  // ignored): the terminal is in its normal mode now, so the run cannot go
  // on. End as a shell reports a death by this signal.
  _exit(128 + sig);
}

void on_stop(int) {
  const int saved_errno = errno;
  // Leave the terminal as the shell expects it, then stop as Ctrl-Z would.
  restore_from_handler();
  raise(SIGSTOP);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  g_continued = 1;
  wake();
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  g_resized = 1;
  wake();
  errno = saved_errno;
}

void install(std::size_t slot, int sig, void (*handler)(int), bool keep_ignored, bool on_alt_stack) {
  SavedAction& saved = g_actions[slot];
  saved.signal = sig;
  saved.installed = false;
  if (sigaction(sig, nullptr, &saved.previous) != 0) return;
  // A signal ignored from the start (nohup, a shell's background job) stays ignored.
  if (keep_ignored && saved.previous.sa_handler == SIG_IGN) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = on_alt_stack ? SA_ONSTACK : 0;
  if (sigaction(sig, &action, nullptr) == 0) saved.installed = true;
}

void use_alt_stack() {
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // one is there already
  stack_t ours;
  ours.ss_sp = g_alt_stack;
  ours.ss_size = sizeof g_alt_stack;
  ours.ss_flags = 0;
  sigaltstack(&ours, nullptr);
}

}  // namespace

bool TerminalDiscipline::begin(int in_fd, int out_fd, const std::string& restore_bytes) {
  if (tcgetattr(in_fd, &g_saved) != 0) return false;
  g_in = in_fd;
  g_out = out_fd;
  set_restore_bytes(restore_bytes);
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;

  g_raw = g_saved;
  // No signals from keys, no flow control, no CR/NL translation, no echo,
  // bytes one at a time; a Break is ignored rather than read as a NUL.
  g_raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  g_raw.c_iflag |= IGNBRK;
  g_raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  g_raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  g_raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  g_raw.c_cflag |= CS8;
  g_raw.c_cc[VMIN] = 1;
  g_raw.c_cc[VTIME] = 0;

  use_alt_stack();
  std::size_t slot = 0;
  for (int sig : kEndingFromOutside) install(slot++, sig, on_ending_signal, true, false);
  for (int sig : kCrashes) install(slot++, sig, on_ending_signal, false, true);
  install(slot++, SIGTSTP, on_stop, true, false);
  install(slot++, SIGCONT, on_continue, false, false);
  install(slot++, SIGWINCH, on_resize, false, false);
  active_ = true;
  enter_raw();
  return true;
}

void TerminalDiscipline::set_restore_bytes(const std::string& restore_bytes) {
  hold_signals(true);
  const std::size_t length = restore_bytes.size() < sizeof g_restore ? restore_bytes.size() : sizeof g_restore;
  std::memcpy(g_restore, restore_bytes.data(), length);
  g_restore_length = length;
  hold_signals(false);
}

void TerminalDiscipline::enter_raw() {
  if (active_) tcsetattr(g_in, TCSADRAIN, &g_raw);
}

void TerminalDiscipline::end() {
  if (!active_) return;
  active_ = false;
  tcsetattr(g_in, TCSADRAIN, &g_saved);
  for (auto& a : g_actions) {
    if (a.installed) sigaction(a.signal, &a.previous, nullptr);
    a.installed = false;
  }
}

TerminalDiscipline::Events TerminalDiscipline::take_events() {
  char drain[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], drain, sizeof drain) > 0) {
  }
  Events events;
  if (g_resized) {
    g_resized = 0;
    events.resized = true;
  }
  if (g_continued) {
    g_continued = 0;
    events.continued = true;
  }
  return events;
}

int TerminalDiscipline::wake_fd() const { return g_wake[0]; }

void TerminalDiscipline::hold_signals(bool hold) {
  static sigset_t held;
  if (hold) {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingFromOutside) sigaddset(&set, sig);
    for (int sig : kJobControl) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &held);
  } else {
    sigprocmask(SIG_SETMASK, &held, nullptr);
  }
}

}  // namespace qv::screen
