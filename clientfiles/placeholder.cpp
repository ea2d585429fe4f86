// Placeholder: the client files are not written yet.
#include <cstdio>
#include <cstring>

#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/fields.h"

namespace qv::clientfiles {
void filenam(char (&namee)[5], ClientFileNames& names) {
  strup(namee);
  std::snprintf(names.vfile1, sizeof names.vfile1, "%s1", namee);
  std::snprintf(names.vfile2, sizeof names.vfile2, "%s2", namee);
  std::snprintf(names.vfile3, sizeof names.vfile3, "%s3", namee);
  std::snprintf(names.vfile4, sizeof names.vfile4, "%s4", namee);
}
bool code_is_safe_file_name(const char* code) { return std::strpbrk(code, "/\\") == nullptr; }
std::string strfld(std::string_view, int) { return {}; }
void appndstr(std::string_view a, std::string& b) { b.append(a); }
void strup(char* s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}
void copy_bounded(char* dest, std::size_t size, std::string_view text) {
  std::size_t n = std::min(size - 1, text.size());
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}
std::optional<std::vector<std::string>> read_dos_lines(const std::string&) { return std::nullopt; }
bool file_exists_for_reading(const std::string& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}
bool write_dos_text_atomically(const std::string&, const std::string&) { return true; }
int covariance_slot(int, int) { return 0; }
std::string header(const char*) { return {}; }
WriteResult bldsav(const WorkingState&, const ClientFileNames&) { return {}; }
WriteResult varsav(const WorkingState&, const ClientFileNames&, char (&)[60][10]) { return {}; }
void bldfile(WorkingState&, const ClientFileNames&) {}
void secfile(optimiser::PlanState&, const ClientFileNames&) {}
void varfile(optimiser::PlanState&, const ClientFileNames&) {}
}  // namespace qv::clientfiles
