/*
 * Splits records at "|" and handles bounded and in-place text. FieldWalk keeps its position
 * between calls, and strfld starts a new walk each time, so reading many fields is cheaper with
 * one walk.
 */
#include "model/fields.h"

#include <cstring>

namespace qv {

std::string_view FieldWalk::next() {
  if (at_ >= record_.size()) return std::string_view("", 0);
  const std::size_t start = at_;
  const std::size_t bar = record_.find('|', start);
  const std::size_t end = bar == std::string_view::npos ? record_.size() : bar;
  // Stepping past the bar makes "A||B" give "A", an empty field, then "B".
  at_ = bar == std::string_view::npos ? record_.size() : bar + 1;
  return record_.substr(start, end - start);
}

// Fields count from 1; a number below 1 or past the last field gives an empty string.
std::string strfld(std::string_view from_rec, int fld_num) {
  if (fld_num < 1) return {};
  FieldWalk fields(from_rec);
  // Step over one field (and its "|") for every field before the wanted one.
  for (int counter = fld_num; --counter > 0 && !fields.done();) fields.next();
  return std::string(fields.next());
}

void appndstr(std::string_view string1, std::string& string2) { string2.append(string1); }

void strup(char* string) {
  for (; *string != '\0'; ++string)
    if (*string >= 'a' && *string <= 'z') *string = static_cast<char>(*string - 'a' + 'A');
}

// A size of 5 keeps at most 4 characters and the NUL. The text must not overlap dest, as memcpy
// requires.
void copy_bounded(char* dest, std::size_t size, std::string_view text) {
  if (size == 0) return;
  const std::size_t n = std::min(size - 1, text.size());
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

}  // namespace qv
