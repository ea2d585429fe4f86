// The words a run uses for a client file that stands at its name but cannot
// be read, on screen and on standard error; any caller that ends for such a
// file says it in the same words.
#pragma once

#include <string>
#include <string_view>

namespace qv::clientfiles {

// "AB  5 COULD NOT BE READ: Permission denied"
inline std::string unreadable_file_text(std::string_view path, std::string_view reason) {
  return std::string(path) + " COULD NOT BE READ: " + std::string(reason);
}

// "quorvant: client file 'AB  5' could not be read: Permission denied"
inline std::string unreadable_file_line(std::string_view path, std::string_view reason) {
  return "quorvant: client file '" + std::string(path) + "' could not be read: " + std::string(reason);
}

}  // namespace qv::clientfiles
