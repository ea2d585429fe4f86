// Copies the visible screen, lines 1 to 24, into the capture file "alocdump"
// as plain text: 80 characters a line, each line ending in CR LF.
//
// The run opens the file once, at its first capture, and appends every later
// capture to that open file, each screen image in one write, so after any
// capture the file holds every image so far, complete. A link at the name is
// never written through, nor a file with a second hard link: either is
// replaced by a new file of the program's own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace qv::capture {

inline constexpr const char* kCaptureFile = "alocdump";

class ScreenCapture {
 public:
  explicit ScreenCapture(screen::Screen& io) : io_(io) {}
  ~ScreenCapture();
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  // Starts a new capture file, emptied, with the screen as it stands.
  void wfilescr();
  // Adds the screen as it stands to the capture file. Before any capture
  // file was opened, opens one to append to.
  void afilescr();

  // Every screen captured this run, 24 lines of 80 characters each, whether
  // or not the file took it.
  const std::vector<std::vector<std::string>>& images() const { return images_; }

  // Whether screens were shown that the capture file lacks although it had
  // been opened: a write failed (a full disk, a file-size limit). A file
  // that could not be opened at the run's first capture (a folder or a
  // device at the name, a folder this user cannot write) leaves no record at
  // all, which the screen says, and does not count here.
  bool screens_lost() const { return screens_lost_; }
  // Why the file lost them: the operating system's words for the error.
  std::string loss_reason() const;

  // Whether the capture file was opened this run and holds a whole screen.
  bool file_holds_screens() const { return opened_before_ && complete_size_ > 0; }

 private:
  enum class Start { empty, append };
  void open_file(Start start);
  void close_file();
  void filescr();
  void report_failure_once();

  screen::Screen& io_;
  int fd_ = -1;
  bool opened_before_ = false;  // an open of the file has succeeded this run
  bool open_failed_ = false;    // the last open failed; appends wait for a new start
  std::size_t complete_size_ = 0;  // bytes of whole images in the file
  bool screens_lost_ = false;
  int loss_error_ = 0;  // errno of the write or open that lost screens
  bool failure_reported_ = false;
  std::vector<std::vector<std::string>> images_;
};

}  // namespace qv::capture
