// The real program in a real terminal: a private tmux server (its own socket,
// no configuration file, no status line) with one 80 x 25 pane running the
// binary in a given folder. A shell wrapper records the exit status and the
// terminal settings before and after the run, then keeps the pane open so
// its last screen can still be read. Waits poll the pane until a time-out,
// never sleep for a fixed time.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::testing {

class TmuxSession {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration kDefaultTimeout{10000};

  // Whether tmux can be run here.
  static bool available();

  // Starts the server and runs `binary` with `arguments` in `work_dir`.
  // Throws when the pane cannot be set up.
  explicit TmuxSession(const std::filesystem::path& work_dir, const std::string& binary = QUORVANT_BINARY,
                       const std::vector<std::string>& arguments = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // "80x25" for the pane as tmux reports it.
  std::string pane_size() const;
  // Resizes the pane's window, as when the user drags the terminal.
  void resize(int columns, int lines);

  // Characters typed as they are.
  void type(const std::string& text);
  // Keys by tmux name ("Enter", "Escape", "M-x", "BSpace"), in one send.
  void send_keys(const std::vector<std::string>& names);

  // The pane's lines (trailing blanks dropped), always one per pane line.
  std::vector<std::string> lines() const;
  std::string capture() const;  // the lines joined with '\n'
  // The pane's lines and those scrolled off above them, as tmux keeps them.
  std::string capture_with_history() const;
  // Line y (from 1) of the pane.
  std::string line(int y) const;

  // Polls the pane every 20 ms until it shows `text` (or the predicate
  // holds on its capture); false at the time-out.
  bool wait_for(const std::string& text, Duration timeout = kDefaultTimeout) const;
  bool wait_for(const std::function<bool(const std::string&)>& holds, Duration timeout = kDefaultTimeout) const;

  // The program's exit status once it has ended (128 + n after signal n);
  // no value at the time-out.
  std::optional<int> wait_exit(Duration timeout = kDefaultTimeout) const;
  // The program's process id (waits until it has started); -1 at the time-out.
  int program_pid(Duration timeout = kDefaultTimeout) const;

  // Terminal settings (`stty -g`) before the program started and after it
  // ended; `stty -a` forms for failure messages.
  std::string stty_before() const;
  std::string stty_after() const;
  std::string stty_before_readable() const;
  std::string stty_after_readable() const;
  // The pane terminal's settings now, read from outside.
  std::string stty_now() const;

  // Records every byte the program writes to the terminal from now on, as
  // tmux receives it (pipe-pane into a file of the control folder). Throws
  // when the record cannot be started.
  void start_recording();
  // The bytes recorded so far.
  std::string recorded() const;
  // The bytes recorded once there are at least `at_least` and the record has
  // stopped growing (the same size over several polls in a row); what there
  // is at the time-out. Called once the pane shows what was awaited, this
  // takes in the bytes that had not reached the record yet.
  std::string recorded_settled(std::size_t at_least = 0, Duration timeout = kDefaultTimeout) const;

  // The server's socket name (tmux -L) and the folder of the pane's records.
  const std::string& server_name() const { return server_; }
  const std::filesystem::path& control_dir() const { return control_; }

 private:
  std::string read_control(const std::string& name) const;
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr) const;

  std::string server_;
  std::filesystem::path control_;
  int server_ticket_ = 0;
  int control_ticket_ = 0;
};

}  // namespace qv::testing
