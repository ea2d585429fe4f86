/*
 * Holds the path of the binary to start, first the built one and later that of a copy. The path is
 * switched as the last step, after the copy is in place and its permissions are set.
 */
#include "support/program_binary.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qv::testing {

namespace {

std::string& binary_path() {
  static std::string path = QUORVANT_BINARY;
  return path;
}

std::filesystem::path& copy_folder() {
  static std::filesystem::path folder;
  return folder;
}

void remove_copy() {
  std::error_code ignored;
  std::filesystem::remove_all(copy_folder(), ignored);
}

}  // namespace

// Points into the held string, so a pointer taken before open_binary_to_all_users() switches the
// path must not be used afterwards.
const char* program_binary() { return binary_path().c_str(); }

void open_binary_to_all_users() {
  if (!copy_folder().empty()) return;
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "quorvant-binary-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  copy_folder() = pattern;
  // Registered after copy_folder()'s static was constructed, so at exit it runs before that static
  // is destroyed.
  std::atexit(remove_copy);
  const fs::path copy = copy_folder() / "quorvant";
  fs::copy_file(QUORVANT_BINARY, copy);
  const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec;
  // mkdtemp creates the folder with mode 0700, which would keep other users from the copy.
  fs::permissions(copy_folder(), open);
  fs::permissions(copy, open);
  binary_path() = copy.string();
}

}  // namespace qv::testing
