// The screen capture file: 24 lines of 80 characters, CR LF after each.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "capture/screen_capture.h"
#include "screen/scripted_backend.h"
#include "support/recorded_calls.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

class Capture : public ::testing::Test {
 protected:
  ScratchDir dir;
  screen::ScriptedBackend backend;
  screen::Screen io{backend};
  capture::ScreenCapture capture{io};
};

TEST_F(Capture, NewFileHoldsLinesOneTo24AsTheyStand) {
  io.clrscr();
  io.tput(1, 1, "COVARIANCE MATRIX");  // line 2
  io.gotoxy(80, 24);
  io.printf("Z");  // column 80 of line 24
  io.gotoxy(1, 25);
  io.printf("NOT COPIED");
  capture.wfilescr();
  const std::string file = dir.read("alocdump");
  ASSERT_EQ(file.size(), 24u * 82u);
  EXPECT_EQ(file.substr(0, 82), std::string(80, ' ') + "\r\n");
  EXPECT_EQ(file.substr(82, 82), "COVARIANCE MATRIX" + std::string(63, ' ') + "\r\n");
  EXPECT_EQ(file.substr(23 * 82, 82), std::string(79, ' ') + "Z\r\n");
  EXPECT_EQ(file.find("NOT COPIED"), std::string::npos);
  EXPECT_EQ(io.wherex(), 80);
  EXPECT_EQ(io.wherey(), 24);
}

TEST_F(Capture, AppendAddsAnImageAndNewFileStartsAfresh) {
  dir.write("alocdump", "from an earlier run\r\n");
  io.clrscr();
  capture.wfilescr();
  capture.afilescr();
  capture.afilescr();
  EXPECT_EQ(dir.read("alocdump").size(), 3u * 1968u);
  capture.wfilescr();
  EXPECT_EQ(dir.read("alocdump").size(), 1968u);
}

// The old run's file cannot be looked at: the run's first image still
// starts the file, emptied where it stands, never after the old screens.
TEST_F(Capture, AFileThatCannotBeLookedAtIsStillStartedAfresh) {
  dir.write("alocdump", "from an earlier run\r\n");
  io.clrscr();
  {
    RecordedCalls calls;
    calls.fail("fstat alocdump", EIO);
    capture.wfilescr();
    EXPECT_EQ(calls.events_of({"alocdump"}).front(), "fstat alocdump failed");
  }
  std::string blank_image;
  for (int y = 0; y < 24; ++y) blank_image += std::string(80, ' ') + "\r\n";
  EXPECT_EQ(dir.read("alocdump"), blank_image);
  EXPECT_FALSE(capture.screens_lost());
}

TEST_F(Capture, CellHoldingCodeZeroAddsNothing) {
  io.clrscr();
  io.model().put(10, 3, 0, screen::console);
  io.model().put(11, 3, 0xB3, screen::console);  // code page 437 bytes go out untranslated
  capture.wfilescr();
  const std::string file = dir.read("alocdump");
  ASSERT_EQ(file.size(), 1968u - 1u);
  const std::string line3 = file.substr(2 * 82, 81);
  EXPECT_EQ(line3.substr(9, 1), "\xB3");
  EXPECT_EQ(line3.substr(79), "\r\n");
}

// The report page shows the screens as the run kept them: each capture's 24
// lines exactly as the file holds them, whether or not the file took them.
TEST_F(Capture, ImagesHoldEachCaptureLineForLineAsTheFileDoes) {
  io.clrscr();
  io.tput(1, 1, "COVARIANCE MATRIX");
  io.model().put(10, 3, 0, screen::console);  // a cell of code 0 holds nothing
  capture.wfilescr();
  io.tput(23, 1, "LAST LINE KEPT");
  capture.afilescr();

  const auto& images = capture.images();
  ASSERT_EQ(images.size(), 2u);
  std::string joined;
  for (const auto& image : images) {
    ASSERT_EQ(image.size(), 24u);
    for (const std::string& line : image) joined += line + "\r\n";
  }
  EXPECT_EQ(joined, dir.read("alocdump"));
  EXPECT_EQ(images[0][1], "COVARIANCE MATRIX" + std::string(63, ' '));
  EXPECT_EQ(images[0][2].size(), 79u);
  EXPECT_EQ(images[1][23].substr(0, 14), "LAST LINE KEPT");
  EXPECT_EQ(images[0][23], std::string(80, ' '));
}

TEST_F(Capture, ImagesAreKeptWhenTheFileCannotBeWritten) {
  std::filesystem::create_directory("alocdump");
  io.clrscr();
  io.tput(5, 5, "TABLE");
  capture.wfilescr();
  capture.afilescr();
  ASSERT_EQ(capture.images().size(), 2u);
  EXPECT_EQ(capture.images()[0][5].substr(4, 5), "TABLE");
  EXPECT_FALSE(capture.file_holds_screens());
}

TEST_F(Capture, UnwritableFileIsReportedOnceOnLine25AndTheRunGoesOn) {
  std::filesystem::create_directory("alocdump");  // cannot be opened as a file
  io.clrscr();
  io.tput(5, 5, "TABLE");
  capture.wfilescr();
  const std::string told = io.model().line_text(25);
  EXPECT_NE(told.find("ALOCDUMP COULD NOT BE WRITTEN"), std::string::npos);
  io.model().put(1, 25, ' ', screen::console);
  for (int x = 1; x <= 80; ++x) io.model().put(x, 25, ' ', screen::console);
  capture.afilescr();
  EXPECT_EQ(io.model().line_text(25), std::string(80, ' '));  // told only once
  EXPECT_EQ(io.wherey(), 24);
}

// A link planted at the name, to a file or to where none is yet, is never
// written through: the first capture puts a file of its own in its place.
TEST_F(Capture, ALinkAtTheNameIsReplacedNotFollowed) {
  dir.write("victim", "keep");
  for (const char* target : {"victim", "new_target"}) {
    for (const bool fresh : {true, false}) {
      std::filesystem::remove(dir.path() / "alocdump");
      std::filesystem::create_symlink(target, dir.path() / "alocdump");
      screen::ScriptedBackend keys;
      screen::Screen screen{keys};
      capture::ScreenCapture run_capture{screen};
      screen.clrscr();
      fresh ? run_capture.wfilescr() : run_capture.afilescr();
      EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "alocdump")) << target;
      EXPECT_EQ(dir.read("alocdump").size(), 1968u) << target;
      EXPECT_EQ(dir.read("victim"), "keep") << target;
      EXPECT_FALSE(dir.exists("new_target")) << target;
      EXPECT_FALSE(run_capture.screens_lost());
    }
  }
}

// The run writes every capture to the file it opened first: a link planted
// at the name between two captures leads nowhere the run writes.
TEST_F(Capture, LaterCapturesGoToTheFileOpenedFirst) {
  dir.write("victim", "keep");
  io.clrscr();
  capture.wfilescr();
  std::filesystem::rename(dir.path() / "alocdump", dir.path() / "moved");
  std::filesystem::create_symlink("victim", dir.path() / "alocdump");
  capture.afilescr();
  EXPECT_EQ(dir.read("victim"), "keep");
  EXPECT_EQ(dir.read("moved").size(), 2u * 1968u);
}

TEST_F(Capture, AFifoAtTheNameIsAFailedCaptureThatDoesNotWait) {
  ASSERT_EQ(::mkfifo("alocdump", 0600), 0);
  for (const bool reader : {false, true}) {
    // With a reader a plain open would succeed and write into the pipe.
    const int fd = reader ? ::open("alocdump", O_RDONLY | O_NONBLOCK) : -1;
    screen::ScriptedBackend keys;
    screen::Screen screen{keys};
    capture::ScreenCapture run_capture{screen};
    screen.clrscr();
    run_capture.wfilescr();
    EXPECT_NE(screen.model().line_text(25).find("ALOCDUMP COULD NOT BE WRITTEN"), std::string::npos);
    EXPECT_FALSE(run_capture.screens_lost()) << "the first open failed: no record was begun";
    if (fd >= 0) {
      char byte;
      EXPECT_EQ(::read(fd, &byte, 1), 0) << "nothing went into the pipe";
      ::close(fd);
    }
  }
}

TEST_F(Capture, AfterAFailedFirstOpenNoLaterCaptureStartsAFileWithoutIt) {
  std::filesystem::create_directory("alocdump");
  io.clrscr();
  capture.wfilescr();
  std::filesystem::remove("alocdump");
  capture.afilescr();
  EXPECT_FALSE(dir.exists("alocdump")) << "a record that lacks its first screen";
  EXPECT_FALSE(capture.screens_lost());
}

// A new file gets 0666 less the umask; a file emptied keeps its mode.
TEST_F(Capture, ModesFollowTheUmaskOrTheFileThatWasThere) {
  const mode_t previous = ::umask(027);
  io.clrscr();
  capture.wfilescr();
  struct stat st {};
  ASSERT_EQ(::stat("alocdump", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ::umask(previous);
  ASSERT_EQ(::chmod("alocdump", 0604), 0);
  capture.wfilescr();
  ASSERT_EQ(::stat("alocdump", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

// The previous run's capture given way to a new file keeps its permissions
// whole, though the umask would narrow them, and, in a run as root, its
// owner and group.
TEST_F(Capture, AFileStartedAfreshKeepsTheOldOnesModeAndOwner) {
  dir.write("alocdump", "the previous run's screens");
  ASSERT_EQ(::chmod("alocdump", 0664), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown("alocdump", 1234, 5678), 0);
  }
  const mode_t previous = ::umask(077);
  io.clrscr();
  capture.wfilescr();
  ::umask(previous);
  EXPECT_EQ(dir.read("alocdump").size(), 1968u);
  struct stat st {};
  ASSERT_EQ(::stat("alocdump", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
}

// As another user than the folder's, in a child: whether the first capture
// of a run was told it failed.
bool first_capture_failed_as(uid_t user, gid_t group) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(group) != 0 || ::setuid(user) != 0) ::_exit(2);
    screen::ScriptedBackend keys;
    screen::Screen screen{keys};
    capture::ScreenCapture run_capture{screen};
    screen.clrscr();
    run_capture.wfilescr();
    ::_exit(screen.model().line_text(25).find("ALOCDUMP COULD NOT BE WRITTEN") == std::string::npos ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    ADD_FAILURE() << "the child did not run its capture";
  return WEXITSTATUS(status) == 1;
}

// What the first capture does with the previous run's file for a user who
// is not root: one it cannot write stays as it was and the capture fails as
// before; one it may write but not give way (the folder forbids removing
// names, or it belongs to someone else) is emptied in place, its owner kept.
TEST_F(Capture, AnotherUsersCaptureIsEmptiedInPlaceOrLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a capture as another user";
  constexpr uid_t kUser = 65534;
  constexpr gid_t kGroup = 65534;
  struct Case {
    const char* what;
    mode_t folder;
    uid_t owner;
    mode_t file;
    bool fails;
    std::size_t size_after;
  };
  const Case cases[] = {
      {"read-only file", 0755, kUser, 0444, true, 5},
      {"the folder keeps its names", 0755, kUser, 0644, false, 1968},
      {"another user's file", 0777, 0, 0666, false, 1968},
      {"the user's own file", 0777, kUser, 0640, false, 1968},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() / "alocdump");
    dir.write("alocdump", "older");
    ASSERT_EQ(::chown("alocdump", c.owner, c.owner == 0 ? 0 : kGroup), 0);
    ASSERT_EQ(::chmod("alocdump", c.file), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
    EXPECT_EQ(first_capture_failed_as(kUser, kGroup), c.fails) << c.what;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
    EXPECT_EQ(dir.read("alocdump").size(), c.size_after) << c.what;
    struct stat st {};
    ASSERT_EQ(::stat("alocdump", &st), 0);
    EXPECT_EQ(st.st_uid, c.owner) << c.what;
    EXPECT_EQ(st.st_mode & 0777, c.file) << c.what;
  }
}

// A write that fails half-way (here at a file-size limit, in a child so the
// limit stays there) leaves the images before it whole and nothing of the
// failed one, and counts as screens lost.
TEST_F(Capture, AFailedWriteLeavesOnlyWholeImagesAndCountsAsLost) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {2048, 2048};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    io.clrscr();
    capture.wfilescr();
    const bool first_kept = !capture.screens_lost();
    capture.afilescr();
    struct stat st {};
    const bool whole = ::stat("alocdump", &st) == 0 && st.st_size == 1968;
    ::_exit(first_kept && capture.screens_lost() && whole ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qv::testing
