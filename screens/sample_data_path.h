// Where a copy of the shipped sample return data is, for the screen that
// says DATAZ cannot be read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::screens {

// The installed sample beside `program` (<program's folder>/../share/
// quorvant/DATAZ) when it is there, otherwise `source_copy` when that is
// there; empty when neither is.
std::string sample_data_path(const std::filesystem::path& program, const std::filesystem::path& source_copy);

// The same for the running program (found through /proc/self/exe) and the
// data/DATAZ of the source tree it was built from.
std::string sample_data_path();

// "A SAMPLE IS IN <path>" in pieces of at most `width` characters, one a
// row; nothing for an empty path.
std::vector<std::string> sample_lines(const std::string& path, std::size_t width);

}  // namespace qv::screens
