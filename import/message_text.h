// The pieces of the import's messages that show the user's own text: cells,
// headers and figures.
#pragma once

#include <string>
#include <string_view>

namespace qv::import {

// `text` (UTF-8) trimmed of blanks as a message shows it: every character
// as written but control characters, a NUL byte as "\0", cut to 40
// characters and "...".
std::string shown_text(std::string_view text);

// The same between double quotes.
std::string quoted(std::string_view text);

// A figure with two decimals, as messages give means and returns; one too
// long to quote so (more than 16 characters) in six digits and its power of
// ten.
std::string figure_text(double value);

}  // namespace qv::import
