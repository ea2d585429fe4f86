#include "capture/screen_capture.h"

#include <string>

namespace qv::capture {

namespace {
constexpr int kCapturedLines = 24;  // line 25, the message line, is not copied
}

int ScreenCapture::wfilescr() { return filescr(std::fopen(kCaptureFile, "wb")); }

int ScreenCapture::afilescr() { return filescr(std::fopen(kCaptureFile, "ab")); }

int ScreenCapture::filescr(std::FILE* filect) {
  // The screen is read back cell by cell through the console, which leaves
  // the cursor at column 80 of line 24 whether or not the file is open; the
  // model screen asks its next question from there.
  std::string image;
  image.reserve(kCapturedLines * (screen::kColumns + 2));
  std::vector<std::string> lines;
  for (int y = 1; y <= kCapturedLines; ++y) {
    std::string line;
    for (int x = 1; x <= screen::kColumns; ++x) {
      io_.gotoxy(x, y);
      std::uint8_t cell[2];
      io_.gettext(x, y, x, y, cell);
      if (cell[0] != 0) line.push_back(static_cast<char>(cell[0]));
    }
    image += line + "\r\n";
    lines.push_back(std::move(line));
  }
  images_.push_back(std::move(lines));
  if (filect == nullptr) {
    report_failure_once();
    return 0;
  }
  bool written = std::fwrite(image.data(), 1, image.size(), filect) == image.size();
  written = std::fclose(filect) == 0 && written;
  if (!written) report_failure_once();
  return 0;
}

void ScreenCapture::report_failure_once() {
  if (failure_reported_) return;
  failure_reported_ = true;
  const char* text = "ALOCDUMP COULD NOT BE WRITTEN - THE SCREEN RECORD IS INCOMPLETE";
  for (int x = 1; x <= screen::kColumns; ++x) io_.model().put(x, screen::kLines, ' ', screen::console);
  for (int i = 0; text[i] != '\0'; ++i)
    io_.model().put(1 + i, screen::kLines, static_cast<std::uint8_t>(text[i]), screen::message);
}

}  // namespace qv::capture
