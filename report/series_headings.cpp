/*
 * Builds a series' heading by looking its short name up in the headers; the first match decides,
 * and without one the escaped name stands alone.
 */
#include "report/series_headings.h"

#include "report/html_text.h"

namespace qv::report {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z are folded, so other bytes must match exactly.
bool same_but_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::string headed_name(std::string_view name, const std::vector<SeriesHeader>& headers) {
  // Both sides are trimmed before comparing, so blank padding never hides a match.
  const std::string_view shown = without_trailing_blanks(name);
  std::string heading = html_text(shown);
  for (const SeriesHeader& h : headers) {
    if (without_trailing_blanks(h.name) != shown) continue;
    if (!same_but_case(h.header, shown)) heading += " &#183; " + html_utf8_text(h.header);
    break;
  }
  return heading;
}

}  // namespace qv::report
