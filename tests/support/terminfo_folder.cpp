/*
 * Compiles a terminal description into a scratch folder and points TERMINFO at it. The constructor
 * writes the source and runs tic, set_up() sets the variable and loads a terminal, and the
 * destructor unsets it and removes the folder. The variable belongs to the whole process, so only
 * one such folder can be in use at a time.
 */
#include "support/terminfo_folder.h"

#include <stdlib.h>

#include <fstream>

#include "screen/terminal_terminfo.h"

namespace qv::testing {

const std::vector<const char*>& renderer_terminals() {
  static const std::vector<const char*> all = {"xterm-256color", "tmux-256color", "screen", "linux", "vt100",
                                               kNoEraseTerminal};
  return all;
}

std::string terminal_test_name(const char* terminal) {
  std::string name = terminal;
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

TerminfoFolder::TerminfoFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-terminfo-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  // The unnamed stream closes at the end of this statement, so tic finds the source complete.
  std::ofstream(path_ / "no-el.src") << kNoEraseTerminal << "|xterm-256color without erase to end of line,\n"
                                     << "\tel@, use=xterm-256color,\n";
  const std::string tic = "tic -x -o '" + path_.string() + "' '" + (path_ / "no-el.src").string() + "'";
  compiled_ = std::system(tic.c_str()) == 0;
}

bool TerminfoFolder::set_up(const char* terminal) const {
  setenv("TERMINFO", path_.c_str(), 1);
  return screen::terminfo::setup(-1, terminal);
}

TerminfoFolder::~TerminfoFolder() {
  unsetenv("TERMINFO");
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace qv::testing
