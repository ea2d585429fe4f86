// What F1 shows at a name field besides the usual field help: the names the
// return data holds, laid out in columns.
#pragma once

#include <string>
#include <vector>

namespace qv::screens {

// A heading and the names in columns, every line at most `width` characters
// and at most `max_lines` lines in all; when not every name fits, the
// heading says how many are shown.
std::vector<std::string> name_help_lines(const std::vector<std::string>& names, int width, int max_lines);

}  // namespace qv::screens
