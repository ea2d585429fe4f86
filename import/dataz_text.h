// The return data file made from imported series, and the lines that tell
// the user what was made.
#pragma once

#include <string>
#include <string_view>

#include "import/return_import.h"

namespace qv::import {

// DATAZ's longest line, its line end not counted.
inline constexpr std::size_t kMaxDatazLine = 228;

// The whole file with CR LF line ends, as the program's own files: the count of
// series and "IMPORTED FROM <file>, <first> TO <last>", then one record per
// series with its ten returns and a yield of 0. `file_name` is the CSV's
// base name.
std::string dataz_text(const ImportedData& data, std::string_view file_name);

// DATAZ.names: a line per series, in DATAZ's order, of its 5-character name
// and its header as written, as CSV (RFC 4180: a field with a comma, a
// quote, a line end or blanks at an end is quoted), UTF-8, CR LF.
std::string series_headers_text(const ImportedData& data);

// The label column, and whether its labels are dates; one line per series
// (name, mean, column); the warnings, as standard error has them; then the
// closing line.
std::string import_summary(const ImportedData& data, bool kept_backup);

}  // namespace qv::import
