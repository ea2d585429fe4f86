// The command line: the program takes at most one option, or the import's
// options, and parsing it decides nothing but what main() does next.
// Nothing here prints or exits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_settings.h"

namespace qv::driver {

enum class Action { run, help, version, usage_error, import, replan };

struct Options {
  Action action = Action::run;
  // Offer only plans without short positions (--long-only).
  bool long_only = false;
  // Show the client settings screen to every full run (--settings).
  bool settings = false;
  // The command line holds an import option: its usage line is the one to show.
  bool import_options = false;
  // For Action::import: the CSV and how to read it.
  import::ImportSettings import;
  // The command line holds --replan or --dry-run: its usage line is the one
  // to show.
  bool replan_options = false;
  // For Action::replan: compute and show the table, write nothing
  // (--dry-run).
  bool dry_run = false;
  // For Action::replan: the client codes given, upper-cased as the code
  // field takes them, each once, in code order; empty for every client in
  // the folder.
  std::vector<std::string> replan_codes;
  // For Action::usage_error: what was wrong, as the line before the usage
  // line says it ("unknown option '--bogus'").
  std::string problem;
};

// Reads argv[1..argc-1]; argv[0] is the program's name and is ignored.
// No option, --long-only, --settings or both of these, or one of --help,
// -h and --version alone is accepted; anything else, including an option
// given twice, is a usage error. With
// --import FILE, the import's options may stand before or after it, in any
// order, each at most once; nothing else may stand beside them. With
// --replan, --long-only and --dry-run may stand beside it, each at most once,
// and client codes after them.
Options parse_options(int argc, const char* const* argv);

// A usage error that says `problem`.
Options usage_error(std::string problem);

// Whether `option` is one of the run's own options (--long-only,
// --settings, --help, -h, --version).
bool is_run_option(std::string_view option);

// What a usage error says of an argument the program does not take:
// "unknown option '--bogus'", or "unexpected argument 'DATAZ'" for one that
// is no option at all.
std::string unknown_argument(const char* argument);

// The one-line synopsis, shown on standard error after a usage error.
std::string usage_text();
// The import's synopsis, on one line, shown after a usage error in the
// import's options.
std::string import_usage_text();
// The re-plan's synopsis, shown after a usage error in its options.
std::string replan_usage_text();
// The synopsis, the files, the keys in short, the options and the exit
// statuses, for --help.
std::string help_text();
// "quorvant <version>", for --version.
std::string version_text();

}  // namespace qv::driver
