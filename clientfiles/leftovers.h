// Temporary files that a write cut short left behind (the process killed
// between creating the temporary file and renaming it). Nothing else would
// ever remove them, so the run removes those of its client code at start.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "files/temporary_names.h"

namespace qv::clientfiles {

// Whether `entry` is a name the atomic writer gives a temporary file for
// `final_name`: the final name, kTemporaryMark, and six letters or digits.
using files::is_temporary_name_for;

// Removes every regular file in the folder of each final name (the current
// folder for a bare name) whose name is a temporary name for it. Anything
// else is left alone: other names, folders, links. Returns how many it
// removed.
int remove_leftover_temporaries(const std::vector<std::string>& final_names);

// The temporaries among the current folder's names as listed once before,
// by the file each was to become: a re-plan lists its folder once for all
// its clients, and removes each client's leftovers as it comes to it.
class FolderLeftovers {
 public:
  explicit FolderLeftovers(const std::vector<std::string>& folder_names);
  // Removes the regular files among them that are temporaries of the bare
  // names `final_names`; returns how many it removed.
  int remove_for(const std::vector<std::string>& final_names);

 private:
  std::multimap<std::string, std::string> by_final_name_;
};

// The five client file names, as remove_leftover_temporaries takes them.
std::vector<std::string> client_file_list(const ClientFileNames& names);

}  // namespace qv::clientfiles
