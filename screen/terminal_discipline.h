// The terminal's mode for the run: raw keys (Ctrl-C, Ctrl-Z and Ctrl-S are
// ordinary bytes, Enter stays CR) and the settings found at start restored on
// every way out, signals included. One per process, as the settings and the
// signal handlers are the process's own.
#pragma once

#include <string>

namespace qv::screen {

class TerminalDiscipline {
 public:
  // Saves the settings of the terminal on `in_fd`, switches it to raw mode
  // and installs the signal handlers. `restore_bytes` go to `out_fd` before
  // the settings are restored from a signal handler (normal attributes,
  // cursor shown). False when the settings cannot be read.
  bool begin(int in_fd, int out_fd, const std::string& restore_bytes);

  // Replaces the bytes written at a signal (after a resize, say).
  void set_restore_bytes(const std::string& restore_bytes);

  // Raw mode again, after the process was stopped and continued.
  void enter_raw();

  // Restores the settings found at start and the signal actions found then.
  void end();

  // What the signal handlers noted since the last call.
  struct Events {
    bool resized = false;
    bool continued = false;
  };
  Events take_events();

  // Readable whenever a handler noted an event, so a wait can watch it
  // beside the keyboard and never miss a signal that came just before it.
  int wake_fd() const;

  // Runs `write` with the job-control and termination signals held back, so
  // a handler's own output never lands in the middle of a control sequence.
  template <typename F>
  void without_signals(F&& write) {
    hold_signals(true);
    write();
    hold_signals(false);
  }

 private:
  void hold_signals(bool hold);
  bool active_ = false;
};

}  // namespace qv::screen
