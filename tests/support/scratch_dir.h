// A fresh, empty working folder for one test: the test runs inside it (the
// program opens its files by bare name) and it is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace qv::testing {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  int ticket_ = 0;
};

// The project's source folder (for shipped data such as data/DATAZ).
std::filesystem::path source_dir();

// The bytes of a file under tests/fixtures/.
std::string fixture(const std::string& name);

}  // namespace qv::testing
