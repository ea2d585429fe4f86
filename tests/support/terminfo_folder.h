// A scratch TERMINFO folder holding one terminal of the tests' own: like
// xterm-256color, but with no erase to the end of the line, compiled by tic.
// The terminals the renderer's tests drive are the ones the renderer meets
// most and this one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::testing {

// The name of the terminal without an erase to the end of the line.
inline constexpr const char* kNoEraseTerminal = "qv-no-el";

// xterm-256color, tmux-256color, screen, linux, vt100 and the one above.
const std::vector<const char*>& renderer_terminals();

// A test name's form of a terminal's name ("xterm_256color").
std::string terminal_test_name(const char* terminal);

// TERMINFO names the folder from set_up() until the folder is removed.
class TerminfoFolder {
 public:
  TerminfoFolder();
  ~TerminfoFolder();
  TerminfoFolder(const TerminfoFolder&) = delete;
  TerminfoFolder& operator=(const TerminfoFolder&) = delete;

  bool compiled() const { return compiled_; }
  // Reads the description of `terminal`, found here or in the system's
  // terminfo, as the one the terminal calls use; false when there is none.
  bool set_up(const char* terminal) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool compiled_ = false;
};

}  // namespace qv::testing
