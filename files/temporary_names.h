// The names of the temporary files the file layer writes beside a file:
// the file's own name, kTemporaryMark and six letters or digits.
#pragma once

#include <string_view>

namespace qv::files {

// Whether `entry` is a name the file layer gives a temporary file for
// `final_name`.
bool is_temporary_name_for(std::string_view entry, std::string_view final_name);

}  // namespace qv::files
