// The import's command line: --import FILE and the options that say how to
// read it, accepted only together. An option that takes a value takes it
// from the next argument or after "=" in its own (--per=12).
#pragma once

#include <string_view>

#include "driver/options.h"

namespace qv::driver {

// Whether any argument is one of the import's options, so the command line
// is read as an import's.
bool holds_import_option(int argc, const char* const* argv);
// Whether `argument` is one of the import's options ("--per=12" included).
bool is_import_option(std::string_view argument);

// An import's command line: Action::import with its settings, or
// Action::usage_error; import_options is set either way.
Options parse_import_options(int argc, const char* const* argv);

// The import's synopsis as the lines that follow the usage line in the help.
std::string import_synopsis_lines();
// The help's section on the import: what it does, its options, examples.
std::string import_help_text();

}  // namespace qv::driver
