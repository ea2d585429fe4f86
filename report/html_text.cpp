#include "report/html_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "model/cp437.h"
#include "model/utf8_text.h"

namespace qv::report {

namespace {

// Printable ASCII that means nothing to HTML: its own glyph, one byte of
// UTF-8, copied as it is. A table, since every byte of a page's screens is
// looked up.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = ' '; c <= '~'; ++c) plain[static_cast<std::size_t>(c)] = true;
  for (char c : {'&', '<', '>', '"', '\''}) plain[static_cast<std::size_t>(c)] = false;
  return plain;
}();

bool is_plain(char c) { return kPlain[static_cast<std::uint8_t>(c)]; }

void append_escaped(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    // Control codes show as the PC's pictures, never as control characters,
    // which a page may not hold.
    default: cp437::append_glyph(out, static_cast<std::uint8_t>(c)); break;
  }
}

}  // namespace

void append_html_text(std::string& out, std::string_view bytes) {
  // Screen lines and names are mostly plain text: each run of it goes over
  // in one copy, and only the bytes between runs are looked at one by one.
  auto at = bytes.begin();
  while (at != bytes.end()) {
    const auto plain_end = std::find_if_not(at, bytes.end(), is_plain);
    out.append(at, plain_end);
    if (plain_end == bytes.end()) break;
    append_escaped(out, *plain_end);
    at = plain_end + 1;
  }
}

std::string html_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  append_html_text(out, bytes);
  return out;
}

std::string_view without_trailing_blanks(std::string_view bytes) {
  const std::size_t end = bytes.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : bytes.substr(0, end + 1);
}

std::size_t shown_length(std::string_view html) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const auto c = static_cast<unsigned char>(html[i]);
    if (c == '&') {
      i = html.find(';', i);
      if (i == std::string_view::npos) break;
    }
    // UTF-8 continuation bytes belong to the character before them.
    if ((c & 0xC0) != 0x80) ++chars;
  }
  return chars;
}

std::string html_field(std::string_view bytes) { return html_text(without_trailing_blanks(bytes)); }

void append_css_string(std::string& out, std::string_view bytes) {
  out += '"';
  for (char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') {
      out += c;
      continue;
    }
    // Six hexadecimal digits and the blank that ends an escape (and is
    // not part of the text), so a blank after it in the text stays.
    char escape[12];
    std::snprintf(escape, sizeof escape, "\\%06X ", static_cast<unsigned>(cp437::glyph(code)));
    out += escape;
  }
  out += '"';
}

std::string html_utf8_text(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = next_character(utf8, at);
    // A page may hold no control character, and no byte of a character
    // that is not well formed.
    if (!c || is_control(*c)) continue;
    if (*c < 0x80 && !is_plain(static_cast<char>(*c))) {
      append_escaped(out, static_cast<char>(*c));
    } else {
      append_utf8(out, *c);
    }
  }
  return out;
}

}  // namespace qv::report
