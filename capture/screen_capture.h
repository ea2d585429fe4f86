// Copies the visible screen, lines 1 to 24, into the capture file "alocdump"
// as plain text: 80 characters a line, each line ending in CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace qv::capture {

inline constexpr const char* kCaptureFile = "alocdump";

class ScreenCapture {
 public:
  explicit ScreenCapture(screen::Screen& io) : io_(io) {}

  // Starts a new capture file with the screen as it stands.
  int wfilescr();
  // Adds the screen as it stands to the capture file.
  int afilescr();

  // Every screen captured this run, 24 lines of 80 characters each, whether
  // or not the file took it.
  const std::vector<std::vector<std::string>>& images() const { return images_; }

 private:
  int filescr(std::FILE* filect);
  void report_failure_once();

  screen::Screen& io_;
  bool failure_reported_ = false;
  std::vector<std::vector<std::string>> images_;
};

}  // namespace qv::capture
