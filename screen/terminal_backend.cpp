// The real terminal: keys through the key decoder, the screen through the
// diff renderer, the terminal's settings kept by the terminal discipline.
#include "screen/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "screen/key_decoder.h"
#include "screen/terminal_discipline.h"
#include "screen/terminal_io.h"
#include "screen/terminal_renderer.h"
#include "screen/terminal_size_notice.h"
#include "screen/terminal_terminfo.h"

namespace qv::screen {

namespace {

using Clock = std::chrono::steady_clock;

int elapsed_ms_since(Clock::time_point start) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  return ms > 1000000 ? 1000000 : static_cast<int>(ms);
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(int in_fd, int out_fd, bool own_out, TerminalCaps caps, std::uint8_t backspace)
      : in_(in_fd), out_(out_fd), own_out_(own_out), decoder_(backspace), renderer_(std::move(caps)) {
    measure();
    raw_ = discipline_.begin(in_, out_, restore_bytes());
  }

  ~TerminalBackend() override {
    close_down();
    if (own_out_) ::close(out_);
  }

  std::optional<Key> wait_key(const ScreenModel& screen) override {
    for (;;) {
      attend(screen);
      while (auto key = decoder_.next()) {
        if (!notice_.showing() || notice_.lets_through(*key, screen)) return key;
      }
      if (input_ended_) return std::nullopt;
      pollfd fds[2] = {{in_, POLLIN, 0}, {discipline_.wake_fd(), POLLIN, 0}};
      const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
      const Clock::time_point start = Clock::now();
      const int ready = terminal_io::wait_ready(fds, count, decoder_.ms_until_decided());
      const int elapsed = elapsed_ms_since(start);
      if (ready < 0) {
        end_input();
        continue;
      }
      if (ready <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        decoder_.elapse(elapsed);
        continue;
      }
      char bytes[256];
      const ssize_t n = terminal_io::read_some(in_, bytes, sizeof bytes);
      if (n > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), elapsed);
      } else if (n == 0 || errno != EAGAIN) {
        end_input();  // the terminal hung up
      }
    }
  }

  void hold(const ScreenModel& screen, int ms) override {
    const Clock::time_point start = Clock::now();
    for (;;) {
      attend(screen);
      const int left = ms - elapsed_ms_since(start);
      if (left <= 0) return;
      // Typed-ahead keys stay queued for the next key wait; only the
      // signal pipe is watched, so a resize repaints at once.
      pollfd wake = {discipline_.wake_fd(), POLLIN, 0};
      terminal_io::wait_ready(&wake, wake.fd >= 0 ? 1 : 0, left);
    }
  }

  void beep() override { send("\a"); }

  void finish(const ScreenModel& screen) override {
    if (finished_) return;
    finished_ = true;
    discipline_.take_events();
    measure();
    // The last screen stays, drawn as far as the terminal can show it.
    if (notice_.showing()) {
      notice_.hide();
      renderer_.invalidate();
    }
    // What follows on the terminal (the results lines, the shell's prompt)
    // starts on a line of its own: after ALT-X the cursor stands in the
    // closing message's line.
    const char* new_line = screen.cursor_x != 1 ? "\r\n" : "";
    send(renderer_.frame(screen) + renderer_.caps().reset + renderer_.caps().show_cursor + new_line);
    close_down();
  }

 private:
  // Takes in what the signals noted, then shows the screen, or the size
  // notice on a terminal too small for it.
  void attend(const ScreenModel& screen) {
    const TerminalDiscipline::Events events = discipline_.take_events();
    if (events.continued) discipline_.enter_raw();
    if (events.resized || events.continued) {
      // A size that differs repaints the screen; one that ends as it was
      // leaves what the terminal shows alone. After a stop, the shell may
      // have written anything.
      measure();
      if (events.continued) {
        renderer_.invalidate();
        notice_.invalidate();
      }
      discipline_.set_restore_bytes(restore_bytes());
    }
    if (columns_ < kColumns || lines_ < kLines) {
      send(notice_.show(renderer_.caps(), columns_, lines_, screen));
      renderer_.invalidate();
      return;
    }
    if (notice_.showing()) notice_.hide();
    send(renderer_.frame(screen));
  }

  void measure() {
    winsize size{};
    if (::ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      columns_ = size.ws_col;
      lines_ = size.ws_row;
    } else {
      columns_ = terminfo::number("cols") > 0 ? terminfo::number("cols") : kColumns;
      lines_ = terminfo::number("lines") > 0 ? terminfo::number("lines") : kLines;
    }
    renderer_.set_size(columns_, lines_);
  }

  // What a signal handler writes before it restores the settings: normal
  // attributes, the cursor shown, and the cursor below the screen's last
  // line so the shell's prompt does not land inside it.
  std::string restore_bytes() const {
    const TerminalCaps& caps = renderer_.caps();
    const int last = lines_ < kLines ? (lines_ > 0 ? lines_ : 1) : kLines;
    return caps.reset + caps.show_cursor + caps.move_to(last, 1) + "\r\n";
  }

  void send(const std::string& bytes) {
    if (bytes.empty()) return;
    // A terminal that is gone takes no more; the key wait then sees the end
    // of input.
    discipline_.without_signals([&] { terminal_io::write_all(out_, bytes.data(), bytes.size()); });
  }

  void end_input() {
    input_ended_ = true;
    decoder_.finish();
  }

  void close_down() {
    if (raw_) discipline_.end();
    raw_ = false;
  }

  int in_;
  int out_;
  bool own_out_;
  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  TerminalDiscipline discipline_;
  SizeNotice notice_;
  int columns_ = kColumns;
  int lines_ = kLines;
  bool raw_ = false;
  bool input_ended_ = false;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() {
  // The screen goes to the terminal even when standard output is redirected.
  int out = STDOUT_FILENO;
  bool own_out = false;
  if (!::isatty(STDOUT_FILENO)) {
    const int tty = ::open("/dev/tty", O_WRONLY | O_CLOEXEC);
    if (tty >= 0) {
      out = tty;
      own_out = true;
    }
  }
  const bool described = terminfo::setup(out);
  TerminalCaps caps = described ? TerminalCaps::from_terminfo() : TerminalCaps::ansi(8);
  // Backspace is the byte the terminal names for it; the other of DEL and
  // ^H is then Ctrl-Backspace.
  std::uint8_t backspace = 0x7f;
  if (described) {
    if (auto kbs = terminfo::string("kbs"); kbs && *kbs == "\b") backspace = 0x08;
  }
  return std::make_unique<TerminalBackend>(STDIN_FILENO, out, own_out, std::move(caps), backspace);
}

}  // namespace qv::screen
