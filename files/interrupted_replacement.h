// A replacement with backups (replace_files_keeping_backups) that a killed
// process left half-done, finished or undone by the next process in the
// folder, from the temporaries beside the names. Until the first file of
// the set has taken its name, its new file's temporary stands: the
// replacement had not begun, every temporary goes and every name keeps its
// file. Once it has, every new file was whole and flushed before it, so the
// rest of the set is put in place, and each old file's second name becomes
// its backup, unless it is still the same file as the one at its name (a
// link or a copy made before that file was replaced), which simply goes.
#pragma once

#include <string>
#include <vector>

namespace qv::files {

struct KeptName {
  std::string path;    // a file of the set
  std::string backup;  // where its old file is kept
};

// Finishes or undoes what a killed replacement of `set` left (all in one
// folder; bare names are in the current one). Only regular files at
// temporary names of the set's names are touched. Returns how many
// temporaries it put in place or took away.
int finish_interrupted_replacement(const std::vector<KeptName>& set);

}  // namespace qv::files
