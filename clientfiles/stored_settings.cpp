#include "clientfiles/stored_settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "clientfiles/settings_file.h"
#include "files/regular_file.h"
#include "files/system_calls.h"
#include "model/dos_lines.h"

namespace qv::clientfiles {

namespace {

StoredSettings with_state(StoredSettingsState state, std::string reason) {
  StoredSettings stored;
  stored.state = state;
  stored.reason = std::move(reason);
  return stored;
}

}  // namespace

StoredSettings read_stored_settings(const std::string& path) {
  struct stat st {};
  if (files::system_calls().lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return with_state(StoredSettingsState::unreadable, std::strerror(errno));
  }
  const files::FileRead read = files::read_regular_file(path);
  if (!read.ok()) {
    // A folder, a FIFO or a link that leads nowhere holds no settings and
    // nothing of the client's to keep; any other failure may hide them.
    const bool holds_nothing = read.failure == files::ReadFailure::not_regular ||
                               (read.failure == files::ReadFailure::cannot_open && read.error == ENOENT);
    return with_state(holds_nothing ? StoredSettingsState::unusable : StoredSettingsState::unreadable, read.reason());
  }
  SettingsRead parsed = parse_settings(split_dos_text(read.bytes));
  if (!parsed.ok()) {
    StoredSettings stored = with_state(StoredSettingsState::unusable, parsed.reason);
    stored.bytes = read.bytes;
    return stored;
  }
  StoredSettings stored;
  stored.state = StoredSettingsState::read;
  stored.settings = std::move(parsed.settings);
  stored.bytes = read.bytes;
  return stored;
}

std::string old_settings_name(const ClientFileNames& names) { return std::string(names.vfile5) + ".old"; }

files::WriteOutcome keep_old_settings(const ClientFileNames& names, const std::string& bytes) {
  const std::string name = old_settings_name(names);
  // The old file's owner may read it back, whatever its mode was.
  return files::replace_file({name, bytes, files::replacement_mode(names.vfile5, S_IRUSR | S_IWUSR)},
                             files::Durability::flushed);
}

}  // namespace qv::clientfiles
