#include "clientfiles/client_file_names.h"

#include <string>

#include "model/fields.h"

namespace qv::clientfiles {

void filenam(CodeText& namee, ClientFileNames& names) {
  namee[4] = '\0';  // the code is four characters at most, whatever came in
  strup(namee);
  char* const targets[] = {names.vfile1, names.vfile2, names.vfile3, names.vfile4, names.vfile5};
  const char* const digits[] = {"1", "2", "3", "4", "5"};
  for (int d = 0; d < 5; ++d) {
    // The blanks that fill a short code stay inside the name.
    std::string name = namee;
    appndstr(digits[d], name);
    copy_bounded(targets[d], sizeof names.vfile1, name);
  }
}

bool code_is_safe_file_name(const char* code) {
  for (const char* c = code; *c != '\0'; ++c) {
    const auto u = static_cast<unsigned char>(*c);
    if (*c == '/' || *c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace qv::clientfiles
