// The clients of a folder, as a re-plan finds them: the folder's names read
// once, and from them the codes whose client files 1 to 4 all stand there.
#pragma once

#include <string>
#include <vector>

namespace qv::clientfiles {

// The names in the current folder ("." and ".." left out), in no order; no
// value, with errno's words in `reason`, when the folder cannot be read.
struct FolderNames {
  std::vector<std::string> names;
  bool listed = false;
  std::string reason;
};
FolderNames list_current_folder();

// The client codes, each 4 characters filled with blanks, whose client files
// 1 to 4 are all among `names`, each once, in code order (byte by byte).
// Only codes the client code field can give are taken: upper case, not
// blank, no path separator or control character, and not the
// statistics-only code STAT, which keeps no client files.
std::vector<std::string> client_codes(const std::vector<std::string>& names);

}  // namespace qv::clientfiles
