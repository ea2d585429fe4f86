#include "clientfiles/dos_text.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/system_calls.h"

namespace qv::clientfiles {

std::optional<std::vector<std::string>> read_dos_lines(const std::string& path) {
  const FileRead read = read_regular_file(path);
  if (!read.ok()) return std::nullopt;
  return split_dos_text(read.bytes);
}

bool name_exists(const std::string& path) {
  struct stat st {};
  // lstat: the entry itself, not what a link at the name leads to. A look
  // that fails for another reason than an empty name (a failing disk) tells
  // nothing, and a file may stand there.
  return files::system_calls().lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

namespace {

std::string with_crlf(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  return bytes;
}

}  // namespace

WriteOutcome write_dos_texts_atomically(const std::vector<DosText>& set) {
  std::vector<std::string> bytes;
  bytes.reserve(set.size());
  std::vector<files::NewFile> changed;
  for (const DosText& file : set) {
    bytes.push_back(with_crlf(file.text));
    // A file that already holds these bytes is left as it is: nothing to
    // write, nothing to flush.
    const FileRead old = read_regular_file(file.path);
    if (old.ok() && old.bytes == bytes.back()) continue;
    changed.push_back({file.path, bytes.back(), files::replacement_mode(file.path, S_IRUSR | S_IWUSR)});
  }
  return files::replace_files(changed, files::Durability::flushed);
}

}  // namespace qv::clientfiles
