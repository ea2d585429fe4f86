// Replacing files whole: a reader of a name sees the old file or the whole
// new one, never a part. The new bytes go to a temporary file beside the
// old one, created where nothing stood, and the temporary is renamed over
// the name (unflushed, it swaps names with the old file, which then goes);
// a link at the name is itself replaced, what it leads to is left alone.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace qv::files {

// A temporary file is named `path` + kTemporaryMark + six letters or digits.
inline constexpr const char* kTemporaryMark = ".tmp";
inline constexpr int kTemporaryUniqueLength = 6;

// Whether the new files must be on the disk, names included, before the
// replacement counts as done.
enum class Durability {
  flushed,   // each file's data flushed before its rename, the folder synced after
  unflushed  // renamed as written: a power loss may take the new file back
};

// The step at which a replacement failed.
// inspect: the look at the file standing at the name, or its reading for a copy.
enum class WriteStep { none, inspect, create, write, set_mode, flush, close, rename, folder_sync };

struct WriteOutcome {
  WriteStep failed = WriteStep::none;
  int error = 0;     // errno of the failed call
  std::string path;  // the file whose replacement failed
  std::string why;   // the reason where no errno gives it ("not a regular file")
  bool ok() const { return failed == WriteStep::none; }
  // The operating system's words for the error: "No space left on device".
  std::string reason() const;
};

// One file of a set replaced together. The bytes are the caller's, read
// during the call only.
struct NewFile {
  std::string path;
  std::string_view bytes;
  mode_t mode = 0;  // the permissions the new file takes, exactly
};

// Replaces one file. On failure the old file stands untouched and no
// temporary file is left, except when only the folder's sync failed, after
// the new file took its place.
WriteOutcome replace_file(const NewFile& file, Durability durability);

// Replaces a set of files: every temporary written (and, flushed, its data
// flushed), then the renames in the set's order, then one sync of each
// folder they are in. A failure before the first rename leaves every old
// file; a failed rename leaves the files before it replaced and the rest
// untouched. The outcome names the first file that failed; a failed folder
// sync is named by the set's first file.
WriteOutcome replace_files(const std::vector<NewFile>& files, Durability durability);

struct BackupReplacement {
  WriteOutcome outcome;
  bool replaced = false;     // the (first) new file stands at its name
  bool kept_backup = false;  // an old file stood at the first name and is now its backup
};

// Replaces a set of files, flushed, and keeps each file it replaces as its
// backup (`backups[k]` for `files[k]`; an older backup goes; a file new to
// its name leaves its backup name as it was). In order: every new file
// written and flushed under a temporary name beside it; then a second
// temporary name for each old file, beside its backup (a hard link; a copy
// of its bytes where the file system has no hard links or the name holds no
// regular file); then the new files renamed into place, then the old ones
// to their backup names; then the folder synced. A process killed between
// the steps leaves temporaries from which the next one can tell how far it
// got (files/interrupted_replacement.h). A failure before the renames
// leaves every name as it was and no temporary; a failed rename of a new
// file puts the ones before it back; a failed rename of a backup puts back
// its file and those after it. A name that cannot be looked at (other than
// a name where nothing stands) changes nothing.
BackupReplacement replace_files_keeping_backups(const std::vector<NewFile>& files,
                                                const std::vector<std::string>& backups);

// The same for one file.
BackupReplacement replace_file_keeping_backup(const NewFile& file, const std::string& backup);

// Renames `from` to `to`, and where the two were names of one file (the
// rename then does nothing and reports success) takes `from` away. 0, or
// -1 with errno.
int rename_over(const std::string& from, const std::string& to);

// The permissions a new file gets from the umask: 0666 less the umask.
mode_t new_file_mode();

// The permission bits of the regular file at `path` (no set-id bits travel
// to a replacement), or new_file_mode() when none stands there; with the
// bits of `at_least` added either way.
mode_t replacement_mode(const std::string& path, mode_t at_least);

}  // namespace qv::files
