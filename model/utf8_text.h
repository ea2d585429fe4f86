// UTF-8 text, read character by character: an imported CSV's text once its
// encoding is known, the series' headers kept as written, and the messages
// and the page that show them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The character that starts at `at`, and `at` moved past it; none for a
// byte that starts no well-formed character (an overlong form, a surrogate,
// beyond U+10FFFF, a sequence cut short), `at` then moved past that byte.
std::optional<char32_t> next_character(std::string_view text, std::size_t& at);

// Whether every byte of `text` belongs to a well-formed UTF-8 character.
bool is_utf8(std::string_view text);

// `c` written as UTF-8, appended to `out`.
void append_utf8(std::string& out, char32_t c);

// Whether `c` is a control character (C0, DEL or C1): nothing a message or
// a page may show as it is, as a terminal could take it for a command.
bool is_control(char32_t c);

// `text` without its control characters, and without the bytes of any
// character that is not well formed.
std::string without_controls(std::string_view text);

}  // namespace qv
