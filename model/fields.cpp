#include "model/fields.h"

#include <cstring>

namespace qv {

std::string strfld(std::string_view from_rec, int fld_num) {
  std::size_t at = 0;
  // Step over one field (and its "|") for every field before the wanted one.
  for (int counter = fld_num; --counter > 0 && at < from_rec.size();) {
    std::size_t bar = from_rec.find('|', at);
    at = bar == std::string_view::npos ? from_rec.size() : bar + 1;
  }
  if (fld_num < 1 || at >= from_rec.size()) return {};
  std::size_t bar = from_rec.find('|', at);
  return std::string(from_rec.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
}

void appndstr(std::string_view string1, std::string& string2) { string2.append(string1); }

void strup(char* string) {
  for (; *string != '\0'; ++string)
    if (*string >= 'a' && *string <= 'z') *string = static_cast<char>(*string - 'a' + 'A');
}

void copy_bounded(char* dest, std::size_t size, std::string_view text) {
  if (size == 0) return;
  const std::size_t n = std::min(size - 1, text.size());
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

}  // namespace qv
