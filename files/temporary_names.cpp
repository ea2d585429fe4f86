#include "files/temporary_names.h"

#include "files/atomic_replace.h"

namespace qv::files {

namespace {

// mkstemp fills its six places from these characters only, as the backup's
// linked temporary does.
bool is_unique_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

bool is_temporary_name_for(std::string_view entry, std::string_view final_name) {
  const std::string_view mark = kTemporaryMark;
  if (entry.size() != final_name.size() + mark.size() + kTemporaryUniqueLength) return false;
  if (entry.substr(0, final_name.size()) != final_name) return false;
  if (entry.substr(final_name.size(), mark.size()) != mark) return false;
  for (char c : entry.substr(final_name.size() + mark.size()))
    if (!is_unique_character(c)) return false;
  return true;
}

}  // namespace qv::files
