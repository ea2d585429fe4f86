// What a file's bytes say of how its text is encoded, before it is parsed,
// and the text of a file that is not UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qv::import {

// Whether the text is UTF-32: it starts with a UTF-32 byte-order mark, or
// its first characters are ASCII ones each with three NUL bytes after (or
// before) it.
bool is_utf32(std::string_view bytes);

// Whether the text is UTF-16, as "Unicode text" exports write it: it starts
// with a UTF-16 byte-order mark, or its first characters are ASCII or
// Latin-1 ones with a NUL byte after (or before) each. (Ask is_utf32
// first: a UTF-32 byte-order mark starts like a UTF-16 one.)
bool is_utf16(std::string_view bytes);

// The text of Windows-1252 bytes (the CSV a spreadsheet saves on a Western
// European Windows desktop) in UTF-8. The five bytes that code page leaves
// undefined become the control characters of their number, as Windows
// reads them.
std::string windows_1252_to_utf8(std::string_view bytes);

}  // namespace qv::import
