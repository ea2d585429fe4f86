// Putting a new DATAZ in place of the old one, which is kept as DATAZ.bak.
#pragma once

#include <string>

namespace qv::import {

struct Replacement {
  bool ok = false;
  bool kept_backup = false;  // an old file stood at the name and is now the backup
  std::string message;       // why it failed: a line for standard error
};

// Replaces `path` with `bytes` as a reader never sees half of: temporary
// file, flush, rename, folder sync. A copy of an old file at `path` becomes
// `backup` (replacing an older backup) in the same step, its rename first,
// so that a failure before the renames leaves both names as they were.
Replacement replace_keeping_backup(const std::string& path, const std::string& backup, const std::string& bytes);

}  // namespace qv::import
