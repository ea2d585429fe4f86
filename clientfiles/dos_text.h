// DOS text files: lines end in CR LF on disk; on reading, CR characters are
// dropped and a Ctrl-Z ends the file. Files are read whole, whatever a line's
// length, and written through a temporary file that replaces the old one only
// once it is complete on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_replace.h"
#include "files/regular_file.h"
#include "model/dos_lines.h"

namespace qv::clientfiles {

using files::FileRead;
using files::kMaxReadSize;
using files::kTemporaryMark;
using files::kTemporaryUniqueLength;
using files::read_regular_file;
using files::ReadFailure;
using files::WriteOutcome;

// The lines of the file, as split_dos_text gives them; no value if the file
// cannot be read as read_regular_file reads it.
std::optional<std::vector<std::string>> read_dos_lines(const std::string& path);

// Whether anything stands at `path`: a file of any kind, a folder, a link
// (even one that leads nowhere), readable or not; or perhaps, when the name
// cannot be looked at. A client file this user cannot read is still the
// client's, and is not to be replaced unasked.
bool name_exists(const std::string& path);

// One file of a set written together.
struct DosText {
  std::string path;
  std::string text;  // "\n" line ends, written as CR LF
};

// Writes a set of files with every "\n" as CR LF, atomically and flushed:
// each file's temporary written and flushed, the renames in the set's order,
// one sync of the folder. A file whose bytes would not change is left alone.
// A file takes the permissions of the file it replaces, or 0666 less the
// umask for a new one, with read and write for its owner always added: a
// record its owner cannot read back is no record. The outcome names the
// first file that could not be written; files before a failed rename have
// been replaced, the rest stand untouched.
WriteOutcome write_dos_texts_atomically(const std::vector<DosText>& files);

}  // namespace qv::clientfiles
