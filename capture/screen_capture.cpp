#include "capture/screen_capture.h"

#include "files/descriptor_io.h"
#include "files/system_calls.h"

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
constexpr int kCaptureFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

int open_capture(int extra_flags) { return ::open(kCaptureFile, kCaptureFlags | extra_flags, 0666); }

// Whether the file open on `fd` may be written: a regular file with no
// other name, so nothing written here shows up in another file.
bool is_own_regular_file(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1;
}

// Whether the file open on `fd` (described by `st`) may give way to a new
// file at its name that looks the same: one owned by the same user and
// group, which this process makes unless it runs as root, and then it can
// hand the new file to them.
bool may_recreate(const struct stat& st) {
  const uid_t user = ::geteuid();
  return user == 0 || (st.st_uid == user && st.st_gid == ::getegid());
}

// The previous run's capture, open on `fd` for writing, emptied: the name is
// given to a new empty file with the old one's permissions and owner, and
// the old file is dropped whole. Emptying a file with bytes in place makes
// ext4 allocate and write out those bytes at once (the safeguard for
// programs that truncate and rewrite), a wait of a millisecond or more that
// dropping the file does not cost. In place when the file is empty already,
// belongs to someone this process cannot hand a new file to, or the folder
// does not let its name be removed. A file that cannot be looked at is
// emptied in place: its old screens must not stay before the new ones.
// Returns the descriptor to write to, or -1 with errno.
int emptied(int fd) {
  struct stat st {};
  const bool looked = files::system_calls().fstat(fd, &st) == 0;
  if (looked && st.st_size == 0) return fd;
  if (looked && may_recreate(st) && ::unlink(kCaptureFile) == 0) {
    ::close(fd);
    // Created only where nothing stands: whatever took the name meanwhile
    // is not written to. The umask can only narrow the old permissions
    // (set-id bits are not carried over, a capture is no program), so
    // until they are set back whole the file is no more open than before;
    // should setting them or the owner fail, the capture goes on in it.
    const mode_t permissions = st.st_mode & 0777;
    fd = ::open(kCaptureFile, kCaptureFlags | O_CREAT | O_EXCL, permissions);
    if (fd < 0) return -1;
    struct stat made {};
    if (::fstat(fd, &made) == 0) {
      if ((made.st_mode & 0777) != permissions) {
        [[maybe_unused]] const int ignored = ::fchmod(fd, permissions);
      }
      if (made.st_uid != st.st_uid || made.st_gid != st.st_gid) {
        [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
      }
    }
    return fd;
  }
  if (::ftruncate(fd, 0) == 0) return fd;
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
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
  if (!is_own_regular_file(fd)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return empty ? emptied(fd) : fd;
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
