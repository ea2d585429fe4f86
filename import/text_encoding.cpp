#include "import/text_encoding.h"

namespace qv::import {

namespace {

// Whether the first four two-byte units (all the text holds, if fewer, but
// at least two) are characters of Latin-1, ASCII among them, with NUL as
// their high byte, which comes second in little-endian order and first in
// big-endian. UTF-8 text has no NUL bytes between its characters.
bool latin1_in_two_bytes(std::string_view bytes, bool little_endian) {
  constexpr std::size_t kPairs = 4;
  const std::size_t pairs = bytes.size() / 2 < kPairs ? bytes.size() / 2 : kPairs;
  if (pairs < 2) return false;
  for (std::size_t k = 0; k < pairs; ++k) {
    const char low = bytes[2 * k + (little_endian ? 0 : 1)], high = bytes[2 * k + (little_endian ? 1 : 0)];
    if (high != '\0' || low == '\0') return false;
  }
  return true;
}

}  // namespace

bool is_utf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
  return latin1_in_two_bytes(bytes, true) || latin1_in_two_bytes(bytes, false);
}

}  // namespace qv::import
