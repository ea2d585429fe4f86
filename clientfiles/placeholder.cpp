// Placeholder: the client files are not written yet.
#include <cstdio>
#include <cstring>

#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/fields.h"

namespace qv::clientfiles {
// strup works on the caller's own array, so it must run before the names are formed for both to
// agree. namee must be terminated within its five bytes: four characters, the digit and the
// terminator then take six of each name's ten.
void filenam(char (&namee)[5], ClientFileNames& names) {
  strup(namee);
  std::snprintf(names.vfile1, sizeof names.vfile1, "%s1", namee);
  std::snprintf(names.vfile2, sizeof names.vfile2, "%s2", namee);
  std::snprintf(names.vfile3, sizeof names.vfile3, "%s3", namee);
  std::snprintf(names.vfile4, sizeof names.vfile4, "%s4", namee);
}
// strpbrk gives null when neither separator occurs, so an empty code passes.
bool code_is_safe_file_name(const char* code) { return std::strpbrk(code, "/\\") == nullptr; }
int covariance_slot(int, int) { return 0; }
std::string header(const char*) { return {}; }
WriteResult bldsav(const WorkingState&, const ClientFileNames&) { return {}; }
WriteResult varsav(const WorkingState&, const ClientFileNames&, char (&)[60][10]) { return {}; }
void bldfile(WorkingState&, const ClientFileNames&) {}
void secfile(optimiser::PlanState&, const ClientFileNames&) {}
void varfile(optimiser::PlanState&, const ClientFileNames&) {}
}  // namespace qv::clientfiles
