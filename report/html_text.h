// Program texts made safe for the page: code-page-437 bytes become their
// glyphs in UTF-8, and the characters that mean something to HTML become
// character references, so any name shows as the text it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::report {

// `bytes` (code page 437) as escaped UTF-8 text, for element content and
// quoted attribute values alike.
std::string html_text(std::string_view bytes);

// The same appended to `out`, for long texts written straight into a page.
void append_html_text(std::string& out, std::string_view bytes);

// The same, without the trailing blanks of a blank-filled field.
std::string html_field(std::string_view bytes);

// `bytes` (code page 437) as a quoted string of a style sheet: letters,
// digits and blanks as they are, every other character as the escape of
// its glyph's code point, so that no text can end the string, or the style
// element it stands in.
void append_css_string(std::string& out, std::string_view bytes);

// Text that is UTF-8 already (a series' header from an imported CSV),
// escaped; control characters are left out.
std::string html_utf8_text(std::string_view utf8);

// The number of characters a reader sees in an escaped UTF-8 text (a
// character reference counts as one), for sizing labels.
std::size_t shown_length(std::string_view html);

// A field without its trailing blanks (still code page 437).
std::string_view without_trailing_blanks(std::string_view bytes);

}  // namespace qv::report
