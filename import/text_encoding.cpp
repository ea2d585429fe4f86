#include "import/text_encoding.h"

#include "model/utf8_text.h"

namespace qv::import {

namespace {

// Whether the first units of `width` bytes (four, or as many as the text
// holds, at least two) each hold one character of ASCII, or of Latin-1
// where `latin1`, its other bytes NUL: last in big-endian order, first in
// little-endian. UTF-8 text has no NUL bytes between its characters.
bool narrow_in_units(std::string_view bytes, std::size_t width, bool little_endian, bool latin1) {
  constexpr std::size_t kUnits = 4;
  const std::size_t units = bytes.size() / width < kUnits ? bytes.size() / width : kUnits;
  if (units < 2) return false;
  for (std::size_t k = 0; k < units; ++k) {
    const std::string_view unit = bytes.substr(k * width, width);
    const std::size_t low = little_endian ? 0 : width - 1;
    const auto c = static_cast<unsigned char>(unit[low]);
    if (c == 0 || (!latin1 && c >= 0x80)) return false;
    for (std::size_t b = 0; b < width; ++b)
      if (b != low && unit[b] != '\0') return false;
  }
  return true;
}

// The characters of Windows-1252 from 0x80 to 0x9F; the rest of the upper
// half is Latin-1, each byte its own code point. A table of 32, beside
// which a conversion library (iconv's modules are loaded at run time, which
// the static binary cannot rely on) would be no simpler.
constexpr char32_t kUpper[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool is_utf32(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.substr(0, 4) == "\xFF\xFE\0\0"sv || bytes.substr(0, 4) == "\0\0\xFE\xFF"sv) return true;
  return narrow_in_units(bytes, 4, true, false) || narrow_in_units(bytes, 4, false, false);
}

bool is_utf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
  return narrow_in_units(bytes, 2, true, true) || narrow_in_units(bytes, 2, false, true);
}

std::string windows_1252_to_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    append_utf8(text, byte >= 0x80 && byte <= 0x9F ? kUpper[byte - 0x80] : char32_t{byte});
  }
  return text;
}

}  // namespace qv::import
