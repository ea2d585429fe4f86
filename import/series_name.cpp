/*
 * Turns column headers into fixed-width series names and compares or trims such names. series_name
 * decodes the header one character at a time, reduces it to upper-case ASCII, then trims and sizes
 * the result, while field_safe filters single bytes and keeps case and blanks. The functions share
 * no state, and each returns a new value.
 */
#include "import/series_name.h"

#include <optional>

#include "import/blanks.h"
#include "import/latin_letters.h"
#include "model/utf8_text.h"
#include "model/limits.h"

namespace qv::import {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string field_safe(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c >= ' ' && c <= '~' && c != '|') kept.push_back(c);
  return kept;
}

std::string series_name(std::string_view header) {
  std::string name;
  // Accented letters keep their base letters ("Übersee" gives "UBERSEE");
  // every other character outside printable ASCII goes, as does "|".
  const std::string_view text = without_blanks(header);
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> c = next_character(text, at);
    // Undecodable input is skipped, so next_character must have moved `at` forward even then, or
    // the loop would not end.
    if (!c) continue;
    if (*c >= 0x80) {
      name += base_letters(*c);
    } else if (*c >= ' ' && *c <= '~' && *c != '|') {
      name.push_back(upper(static_cast<char>(*c)));
    }
  }
  // Characters dropped from the ends may uncover blanks there.
  name = std::string(without_blanks(name));
  // Returned before the resize, which would otherwise turn an empty name into one made of blanks.
  if (name.empty()) return name;
  // Cuts or fills: "UBERSEE" becomes "UBERS", and "IBM" gains two blanks.
  name.resize(kNameLength, ' ');
  return name;
}

std::string shown_name(std::string_view name) {
  const std::size_t last = name.find_last_not_of(' ');
  return std::string(name.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

bool same_header(std::string_view a, std::string_view b) {
  a = without_blanks(a);
  b = without_blanks(b);
  if (a.size() != b.size()) return false;
  // Bytes are compared and upper changes only a to z, so "É" and "é" count as different.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

}  // namespace qv::import
