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
// file, flush, rename, folder sync. The old file at `path` becomes `backup`
// (replacing an older backup) after the new file took its name, so that a
// failure up to that rename leaves both names as they were; a name that
// cannot be looked at changes nothing.
Replacement replace_keeping_backup(const std::string& path, const std::string& backup, const std::string& bytes);

}  // namespace qv::import
