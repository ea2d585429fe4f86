// Putting a new DATAZ and its DATAZ.names in place of the old ones, which
// are kept as DATAZ.bak and DATAZ.names.bak.
#pragma once

#include <string>

namespace qv::import {

struct Replacement {
  bool ok = false;
  bool kept_backup = false;  // an old DATAZ stood at the name and is now the backup
  std::string message;       // why it failed: a line for standard error
};

// Replaces DATAZ with `dataz` and DATAZ.names with `names` as one set a
// reader never sees half of (files::replace_files_keeping_backups): each
// old file becomes its backup after the new ones took their names, so a
// failure up to those renames leaves every name as it was; a name that
// cannot be looked at changes nothing. Where DATAZ stood without
// DATAZ.names, a DATAZ.names.bak of an older DATAZ goes, so the two
// backups always belong together.
Replacement replace_keeping_backups(const std::string& dataz, const std::string& names);

}  // namespace qv::import
