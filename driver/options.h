// The command line: the program takes at most one option, and parsing it
// decides nothing but what main() does next. Nothing here prints or exits.
#pragma once

#include <string>

namespace qv::driver {

enum class Action { run, help, version, usage_error };

struct Options {
  Action action = Action::run;
  // Offer only plans without short positions (--long-only).
  bool long_only = false;
};

// Reads argv[1..argc-1]; argv[0] is the program's name and is ignored.
// Exactly one of no option, --long-only, --help or --version is accepted;
// anything else, including a second option, is a usage error.
Options parse_options(int argc, const char* const* argv);

// The one-line synopsis, shown on standard error after a usage error.
std::string usage_text();
// The synopsis, the files, the keys in short, the options and the exit
// statuses, for --help.
std::string help_text();
// "quorvant <version>", for --version.
std::string version_text();

}  // namespace qv::driver
