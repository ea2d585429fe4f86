// The re-plan's command line: --replan, with --long-only and --dry-run
// beside it and the client codes to re-plan after them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/options.h"

namespace qv::driver {

// Whether any argument is --replan or --dry-run, so the command line is read
// as a re-plan's.
bool holds_replan_option(int argc, const char* const* argv);

// A re-plan's command line: Action::replan with its codes, or
// Action::usage_error; replan_options is set either way.
Options parse_replan_options(int argc, const char* const* argv);

// A code as the client code field leaves it: upper-cased and filled with
// blanks to 4 characters ("ab" gives "AB  "); no value for a code the field
// would refuse (blank, longer than 4, holding a path separator or a control
// character) or the statistics-only code STAT, which keeps no plan.
std::optional<std::string> client_code_argument(std::string_view text);

// The re-plan's synopsis as the lines that follow the usage line in the help.
std::string replan_synopsis_lines();
// The help's section on the re-plan.
std::string replan_help_text();

}  // namespace qv::driver
