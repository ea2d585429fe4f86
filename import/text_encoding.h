// What a file's bytes say of how its text is encoded, before it is parsed.
#pragma once

#include <string_view>

namespace qv::import {

// Whether the text is UTF-16, as "Unicode text" exports write it: it starts
// with a UTF-16 byte-order mark, or its first characters are ASCII or
// Latin-1 ones with a NUL byte after (or before) each.
bool is_utf16(std::string_view bytes);

}  // namespace qv::import
