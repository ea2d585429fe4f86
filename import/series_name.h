// The names DATAZ gives its series, made from the CSV's column headers, and
// the text its first line carries, made from the file's name and labels.
#pragma once

#include <string>
#include <string_view>

namespace qv::import {

// The 5-character name of a series headed `header` (UTF-8): trimmed of
// blanks, accented Latin letters turned to their base letters, upper-cased,
// without other characters outside printable ASCII and without "|", cut to
// 5 characters and filled with blanks. Empty when nothing is left.
std::string series_name(std::string_view header);

// `text` without characters outside printable ASCII and without "|", so it
// can stand inside a field of DATAZ.
std::string field_safe(std::string_view text);

// The same name with its filling blanks dropped, as messages show it.
std::string shown_name(std::string_view name);

// Whether two headers are the same but for letter case and the blanks
// around them.
bool same_header(std::string_view a, std::string_view b);

}  // namespace qv::import
