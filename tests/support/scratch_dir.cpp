/*
 * Moves the process into a private temporary folder for an object's lifetime, then moves back and
 * deletes it. The current directory belongs to the whole process, so nested objects must end in
 * reverse order of creation.
 */
#include "support/scratch_dir.h"

#include "support/leftovers.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace qv::testing {

ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  ticket_ = leftovers::remove_folder(path_);
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Leaves the folder before deleting it. The error_code overloads keep a failed step from
  // throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  // A test may have made the folder read-only; make it removable again.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
  leftovers::done(ticket_);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream s;
  // A missing file reads as an empty string.
  s << in.rdbuf();
  return s.str();
}

bool ScratchDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::filesystem::path source_dir() { return QUORVANT_SOURCE_DIR; }

std::string fixture(const std::string& name) {
  std::ifstream in(source_dir() / "tests" / "fixtures" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace qv::testing
