// DOS text files: lines end in CR LF on disk; on reading, CR characters are
// dropped and a Ctrl-Z ends the file. Files are read whole, whatever a line's
// length, and written through a temporary file that replaces the old one only
// once it is complete on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/dos_lines.h"

namespace qv::clientfiles {

// Only regular files of at most this size are read: a link to a device or a
// FIFO at a file's name must neither block the program nor fill its memory.
inline constexpr long kMaxReadSize = 16L * 1024 * 1024;

enum class ReadFailure { none, cannot_open, not_regular, too_large, cannot_read };

struct FileRead {
  ReadFailure failure = ReadFailure::none;
  std::string bytes;  // the whole file up to its first Ctrl-Z chunk; empty on failure
  bool ok() const { return failure == ReadFailure::none; }
};

// Reads a regular file of at most kMaxReadSize bytes, whole.
FileRead read_regular_file(const std::string& path);

// The lines of the file, as split_dos_text gives them; no value if the file
// cannot be read as read_regular_file reads it.
std::optional<std::vector<std::string>> read_dos_lines(const std::string& path);

// Whether anything stands at `path`: a file of any kind, a folder, a link
// (even one that leads nowhere), readable or not. A client file this user
// cannot read is still the client's, and is not to be replaced unasked.
bool name_exists(const std::string& path);

// A file is written as `path` + kTemporaryMark + six characters that
// mkstemp chooses, then renamed to `path`.
inline constexpr const char* kTemporaryMark = ".tmp";
inline constexpr int kTemporaryUniqueLength = 6;

// Writes `text` with every "\n" as CR LF, atomically: temporary file in the
// same folder, synced, renamed over `path`, and the folder synced so the new
// name survives a power loss too. The file keeps the permissions of the file
// it replaces; a new one gets 0666 less the umask. False on any failure: the
// old file then stands untouched and no temporary file is left, except when
// only the folder's sync failed, after the new file took its place.
bool write_dos_text_atomically(const std::string& path, const std::string& text);

// One file of a set written together.
struct DosText {
  std::string path;
  std::string text;  // "\n" line ends, written as CR LF
};

// Writes a set of files as write_dos_text_atomically writes one, with one
// flush for the set: every temporary file written, one sync of their file
// system, the renames in order, one sync of the folder. A file whose bytes
// would not change is left alone. The index of the first file that could
// not be written (a failed flush counts for the first file replaced), or -1
// when all were; files before a failed rename have been replaced, the rest
// stand untouched.
int write_dos_texts_atomically(const std::vector<DosText>& files);

// Syncs the folder that holds `path` (the current folder for a bare name),
// so that names made or changed in it are on disk. True when synced, or when
// the file system does not sync folders.
bool sync_folder_of(const std::string& path);

}  // namespace qv::clientfiles
