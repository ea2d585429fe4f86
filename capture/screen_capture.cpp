#include "capture/screen_capture.h"

#include "files/descriptor_io.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::capture {

namespace {

constexpr int kCapturedLines = 24;  // line 25, the message line, is not copied

// Never through a link, never waiting on a FIFO (one without a reader
// fails at once), always at the end of the file.
int open_capture(int extra_flags) {
  return ::open(kCaptureFile, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extra_flags, 0666);
}

// Whether the file open on `fd` may be written: a regular file with no
// other name, so nothing written here shows up in another file.
bool is_own_regular_file(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1;
}

// The capture file, opened for writing: emptied, or kept for appending.
// -1 when no regular file of the program's own can be had at the name.
int open_regular_capture(bool empty) {
  // Emptied only once it is known to be the program's own: a hard link's
  // other file must keep its bytes.
  int fd = open_capture(O_CREAT);
  if (fd >= 0 && !is_own_regular_file(fd)) {
    struct stat st {};
    const bool linked_file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    fd = -1;
    // A file with a second name goes, as a link does below.
    if (!linked_file || ::unlink(kCaptureFile) != 0) return -1;
    fd = open_capture(O_CREAT | O_EXCL);
  } else if (fd < 0 && errno == ELOOP) {
    // A link at the name: it goes, and a new file takes its place, created
    // only where nothing stands, so no other link can slip in between.
    struct stat st {};
    if (::lstat(kCaptureFile, &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(kCaptureFile) == 0)
      fd = open_capture(O_CREAT | O_EXCL);
  }
  if (fd < 0) return -1;
  if (!is_own_regular_file(fd) || (empty && ::ftruncate(fd, 0) != 0)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

ScreenCapture::~ScreenCapture() { close_file(); }

void ScreenCapture::close_file() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void ScreenCapture::open_file(Start start) {
  close_file();
  fd_ = open_regular_capture(start == Start::empty);
  open_failed_ = fd_ < 0;
  complete_size_ = 0;
  if (fd_ >= 0) {
    struct stat st {};
    if (::fstat(fd_, &st) == 0) complete_size_ = static_cast<std::size_t>(st.st_size);
    opened_before_ = true;
  } else if (opened_before_) {
    screens_lost_ = true;  // a record was begun and cannot go on
    loss_error_ = errno;
  }
}

void ScreenCapture::wfilescr() {
  open_file(Start::empty);
  filescr();
}

void ScreenCapture::afilescr() {
  if (fd_ < 0 && !open_failed_) open_file(Start::append);
  filescr();
}

std::string ScreenCapture::loss_reason() const { return std::strerror(loss_error_); }

void ScreenCapture::filescr() {
  // The screen is read back through the console in one piece; the cursor is
  // then left at column 80 of line 24, where reading it back cell by cell
  // would leave it, whether or not the file is open: the model screen asks
  // its next question from there.
  std::uint8_t cells[kCapturedLines * screen::kColumns * 2];
  io_.gettext(1, 1, screen::kColumns, kCapturedLines, cells);
  io_.gotoxy(screen::kColumns, kCapturedLines);
  // The image is written in place: each line's characters (a cell of code 0
  // holds nothing) and its CR LF.
  std::string image(kCapturedLines * (screen::kColumns + 2), '\0');
  char* out = image.data();
  std::vector<std::string> lines;
  lines.reserve(kCapturedLines);
  const std::uint8_t* cell = cells;
  for (int y = 1; y <= kCapturedLines; ++y) {
    char* line = out;
    for (int x = 1; x <= screen::kColumns; ++x, cell += 2)
      if (cell[0] != 0) *out++ = static_cast<char>(cell[0]);
    lines.emplace_back(line, static_cast<std::size_t>(out - line));
    *out++ = '\r';
    *out++ = '\n';
  }
  image.resize(static_cast<std::size_t>(out - image.data()));
  images_.push_back(std::move(lines));
  if (fd_ < 0) {
    report_failure_once();
    return;
  }
  if (files::write_all(fd_, image)) {
    complete_size_ += image.size();
    return;
  }
  const int error = errno;
  // Whatever part of the image went out is taken back, so the file stays a
  // run of whole screen images.
  [[maybe_unused]] const int ignored = ::ftruncate(fd_, static_cast<off_t>(complete_size_));
  if (!screens_lost_) loss_error_ = error;
  screens_lost_ = true;
  report_failure_once();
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
