/*
 * Looks up capabilities in the terminal description that setup() makes current, and returns them
 * as plain strings and numbers. The lookups read the library's global current terminal, so setup()
 * must have succeeded first. A string goes from tigetstr() through usable(), then tiparm() if it
 * takes parameters, and last tputs(), which resolves the padding.
 */
#include "screen/terminal_terminfo.h"

#include <curses.h>
#include <term.h>

namespace qv::screen::terminfo {

namespace {

// tputs() writes through a plain function; it appends here.
std::string* tputs_target = nullptr;
// tputs() passes no context to its callback, so the target is a global: set just around the call,
// and not to be shared by two threads.
int append_to_target(int c) {
  tputs_target->push_back(static_cast<char>(c));
  return c;
}

// tigetstr() gives null for an absent capability and (char*)-1 for a name that is no string
// capability.
bool usable(const char* cap) { return cap != nullptr && cap != reinterpret_cast<const char*>(-1); }

std::string padded(const char* cap) {
  std::string out;
  tputs_target = &out;
  tputs(cap, 1, append_to_target);
  tputs_target = nullptr;
  return out;
}

}  // namespace

bool setup(int fd, const char* term) {
  // The size comes from the terminal itself, not from LINES and COLUMNS.
  use_env(FALSE);
  TERMINAL* const before = cur_term;
  int error = 0;
  // Given an error pointer, setupterm() returns on failure instead of ending the program.
  const bool found = setupterm(term, fd, &error) == 0 && error == 1;
  // The former description is freed only once cur_term has left it; if a failed setup leaves
  // cur_term alone, it stays in use.
  if (before != nullptr && cur_term != before) del_curterm(before);
  return found;
}

std::optional<std::string> string(const char* name) {
  const char* cap = tigetstr(name);
  if (!usable(cap)) return std::nullopt;
  return padded(cap);
}

std::optional<std::string> raw_string(const char* name) {
  const char* cap = tigetstr(name);
  if (!usable(cap)) return std::nullopt;
  return std::string(cap);
}

std::optional<std::string> with_params(const char* name, int p1, int p2) {
  const char* cap = tigetstr(name);
  if (!usable(cap)) return std::nullopt;
  return apply(cap, p1, p2);
}

std::optional<std::string> apply(const char* capability, int p1, int p2) {
  const char* applied = tiparm(capability, p1, p2);
  if (applied == nullptr) return std::nullopt;
  return padded(applied);
}

int number(const char* name) {
  const int value = tigetnum(name);
  // tigetnum() gives -2 for a name that is not numeric; that becomes -1 as well.
  return value >= 0 ? value : -1;
}

bool flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace qv::screen::terminfo
