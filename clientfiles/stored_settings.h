// A client's settings file (file 5) as a run finds it at its start, read
// once with the names file, before anything is shown or written: what the
// run then does (a settings screen that starts from the stored figures, or
// blank, or the end of the run) follows from this value alone, so a caller
// other than the interactive run can take the same decision.
#pragma once

#include <optional>
#include <string>

#include "clientfiles/client_file_names.h"
#include "files/atomic_replace.h"
#include "model/client_settings.h"

namespace qv::clientfiles {

enum class StoredSettingsState {
  none,        // nothing stands at the name: the client has no settings
  read,        // read and taken whole
  unusable,    // there, but holds no settings the run can take (another layout,
               // a figure the screen would refuse, no regular file)
  unreadable   // there, or perhaps there, but cannot be read: a run must not
               // go on and replace it
};

struct StoredSettings {
  StoredSettingsState state = StoredSettingsState::none;
  std::optional<ClientSettings> settings;  // when read
  std::string reason;                      // unusable or unreadable: why
  // The file as read, when it was a regular file read whole: what is kept
  // as the ".old" file when a run cannot start from it and replaces it.
  std::optional<std::string> bytes;
};

// Looks at the settings file at `path` and reads it. Only a name where
// nothing stands is a client without settings; a look or a read that fails
// otherwise is unreadable, with the system's words for why.
StoredSettings read_stored_settings(const std::string& path);

// Where an unusable settings file is kept when the run replaces it:
// "AB  5.old".
std::string old_settings_name(const ClientFileNames& names);

// Keeps `bytes`, the unusable settings file as it was read, at
// old_settings_name (a second such file replaces it), flushed, with the
// settings file's permissions.
files::WriteOutcome keep_old_settings(const ClientFileNames& names, const std::string& bytes);

}  // namespace qv::clientfiles
