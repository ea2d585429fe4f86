// Code page 437, the PC's character set: each of the 256 character codes has
// a glyph, which the terminal shows through its Unicode code point in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::cp437 {

// The code point of the glyph that shows `code`. The control codes 1..31 and
// 127 show as their PC glyphs (a smiling face, arrows, ...), never as control
// characters; code 0 shows as a blank.
char32_t glyph(std::uint8_t code);

// The character code of a typed character: ASCII as it is, any other code
// point that code page 437 holds (128..255) as that code. Code points it does
// not hold, surrogates and values beyond Unicode give no value.
std::optional<std::uint8_t> from_unicode(char32_t code_point);

// Appends the UTF-8 form of a code point (which must be a Unicode scalar value).
void append_utf8(std::string& out, char32_t code_point);

// Appends the UTF-8 bytes of the glyph of `code`.
inline void append_glyph(std::string& out, std::uint8_t code) { append_utf8(out, glyph(code)); }

}  // namespace qv::cp437
