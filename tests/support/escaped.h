// Printable form of a test case's text (control and non-ASCII bytes as \xNN),
// for test names and failure messages.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qv::testing {

inline std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace qv::testing
