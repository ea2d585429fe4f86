// Copies the visible screen, lines 1 to 24, into the capture file "alocdump"
// as plain text: 80 characters a line, each line ending in CR LF.
#pragma once

#include <cstdio>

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

 private:
  int filescr(std::FILE* filect);
  void report_failure_once();

  screen::Screen& io_;
  bool failure_reported_ = false;
};

}  // namespace qv::capture
