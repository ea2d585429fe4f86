#include "clientfiles/folder_clients.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "clientfiles/client_file_names.h"
#include "model/limits.h"

namespace qv::clientfiles {

FolderNames list_current_folder() {
  FolderNames folder;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) {
    folder.reason = std::strerror(errno);
    return folder;
  }
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") folder.names.emplace_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) {
    folder.names.clear();
    folder.reason = std::strerror(error);
    return folder;
  }
  folder.listed = true;
  return folder;
}

namespace {

// Whether the code field can give `code` (4 characters): the field
// upper-cases what is typed and refuses a blank code and one that cannot
// name a file.
bool typable_code(const std::string& code) {
  if (code.find_first_not_of(' ') == std::string::npos || code == "STAT") return false;
  for (char c : code)
    if (c >= 'a' && c <= 'z') return false;
  return code_is_safe_file_name(code.c_str());
}

}  // namespace

std::vector<std::string> client_codes(const std::vector<std::string>& names) {
  constexpr std::size_t kFileNameLength = kCodeLength + 1;
  // For each code, a bit for each of its files 1 to 4 found.
  std::map<std::string, unsigned> found;
  for (const std::string& name : names) {
    if (name.size() != kFileNameLength) continue;
    const char digit = name.back();
    if (digit < '1' || digit > '4') continue;
    found[name.substr(0, kCodeLength)] |= 1u << (digit - '1');
  }
  std::vector<std::string> codes;
  for (const auto& [code, files] : found)
    if (files == 0xFu && typable_code(code)) codes.push_back(code);
  return codes;
}

}  // namespace qv::clientfiles
