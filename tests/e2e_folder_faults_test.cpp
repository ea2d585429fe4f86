// The real binary meeting what other programs and users leave in its
// folder: a second run, links at alocdump, closed standard descriptors,
// client files their owner cannot read, a missing DATAZ, unwritable
// standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>
#include <map>
#include <string>

#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"
#include "support/unprivileged.h"

namespace qv::testing {
namespace {

constexpr std::size_t kImage = 24 * 82;
// A new client AB with three investments, no money market and one model,
// to the end.
constexpr const char* kFullRun = "AB\r3\rSMALLGOVT\rCORP\rn    \r\r\r\r\r\r12\r5\rn ";
// The same for a client whose names file exists: P goes on with it.
constexpr const char* kFullRunAgain = "AB\rP3\rSMALLGOVT\rCORP\rn    \r\r\r\r\r\r12\r5\rn ";
// Statistics only, through the three screens.
constexpr const char* kStatRun = "STAT3\rSMALLGOVT\rCORP\rn   ";

const char* const kClientFiles[] = {"AB  1", "AB  2", "AB  3", "AB  4"};

class FolderFaults : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ"); }

  // Every file of the folder but the piped run's own, with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename();
      if (name[0] != '.') out[name] = entry.is_regular_file() ? dir.read(name) : "(not a file)";
    }
    return out;
  }

  // Opens the folder to the unprivileged user, without the piped run's own
  // files of an earlier run, which that user could not replace.
  void open_to_all() const {
    for (const char* own : {".keys", ".out", ".err"}) std::filesystem::remove(dir.path() / own);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  }

  ScratchDir dir;
};

mode_t permissions_of(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

ino_t inode_of(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(FolderFaults, ASecondRunInTheFolderIsRefusedAndTouchesNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_EQ(run_piped(dir, kFullRun, "true").status, 0);
  const auto before = files();
  ASSERT_TRUE(before.count("AB.html") && before.count("AB  4") && before.count("alocdump"));
  const ino_t page_before = inode_of("AB.html");

  // The first run holds the folder while it waits for its code.
  TmuxSession first(dir.path());
  ASSERT_TRUE(first.wait_for("CLIENT FILE CODE")) << first.capture();

  const PipedRun piped = run_piped(dir, kFullRunAgain, "true");
  EXPECT_EQ(piped.status, 5);
  EXPECT_EQ(piped.err, "quorvant: another run is using this folder\n");
  EXPECT_EQ(piped.out, "");

  // On a terminal the refused run draws nothing and leaves the terminal as
  // it found it: only its line stands there.
  TmuxSession second(dir.path());
  ASSERT_EQ(second.wait_exit(), 5) << second.capture();
  EXPECT_EQ(second.capture(), "quorvant: another run is using this folder\n" + std::string(24, '\n'));
  EXPECT_EQ(second.stty_after(), second.stty_before());
  EXPECT_EQ(files(), before) << "the refused runs changed the folder";

  // The first run goes on with the client as if alone, to its end.
  first.type(kFullRunAgain);
  ASSERT_EQ(first.wait_exit(), 0) << first.capture();
  const auto after = files();
  for (const char* name : kClientFiles) EXPECT_EQ(after.at(name), before.at(name)) << "same figures, same " << name;
  EXPECT_EQ(after.at("alocdump"), before.at("alocdump")) << "the first run's own screens";
  EXPECT_NE(inode_of("AB.html"), page_before) << "the first run wrote its own page";
  EXPECT_NE(after.at("AB.html").find("</html>"), std::string::npos);
}

// However a run ends, a kill included, the folder is free again.
TEST_F(FolderFaults, AKilledRunLeavesTheFolderFree) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession killed(dir.path());
  ASSERT_TRUE(killed.wait_for("CLIENT FILE CODE")) << killed.capture();
  ASSERT_EQ(run_piped(dir, kFullRun, "true").status, 5);
  ASSERT_EQ(::kill(killed.program_pid(), SIGKILL), 0);
  ASSERT_EQ(killed.wait_exit(), 128 + SIGKILL);
  EXPECT_EQ(run_piped(dir, kFullRun, "true").status, 0);
}

TEST_F(FolderFaults, ALinkAtAlocdumpIsReplacedAndWhatItLeadsToIsLeftAlone) {
  dir.write("victim", "another file's bytes");
  for (const bool hard : {true, false}) {
    std::filesystem::remove(dir.path() / "alocdump");
    if (hard) {
      std::filesystem::create_hard_link(dir.path() / "victim", dir.path() / "alocdump");
    } else {
      std::filesystem::create_symlink("victim", dir.path() / "alocdump");
    }
    const PipedRun run = run_piped(dir, kStatRun, "true");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("victim"), "another file's bytes") << (hard ? "hard link" : "symbolic link");
    EXPECT_EQ(dir.read("alocdump").size(), 3 * kImage) << (hard ? "hard link" : "symbolic link");
    struct stat st {};
    ASSERT_EQ(::lstat("alocdump", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1) << (hard ? "hard link" : "symbolic link");
  }
}

// With standard output and error closed, the folder's descriptor and
// alocdump would take their numbers, and the message about the input that
// ran out would land in alocdump.
TEST_F(FolderFaults, ClosedStandardDescriptorsTakeNoFileOfTheRun) {
  const PipedRun run = run_piped(dir, "STAT3\rSMALLGOVT\rCORP\rn", "exec 1>&- 2>&-");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(dir.read("alocdump").size(), kImage);
  EXPECT_EQ(dir.read("alocdump").find("quorvant"), std::string::npos);
}

TEST_F(FolderFaults, AMissingDatazEndsWithStatusFourAndKeepsTheEarlierPage) {
  std::filesystem::remove(dir.path() / "DATAZ");
  dir.write("AB.html", "an earlier run's page");
  const PipedRun run = run_piped(dir, "AB\r3\r ", "true");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "quorvant: DATAZ: No such file or directory\n");
  EXPECT_EQ(dir.read("AB.html"), "an earlier run's page");

  std::filesystem::create_directory(dir.path() / "DATAZ");
  const PipedRun refused = run_piped(dir, "AB\r3\r ", "true");
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.err, "quorvant: DATAZ: not a regular file\n");
}

TEST_F(FolderFaults, ARunEndedBeforeItsStatisticsKeepsTheEarlierPage) {
  dir.write("AB.html", "an earlier run's page");
  const PipedRun run = run_piped(dir, "AB\r\x1bxy", "true");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read("AB.html"), "an earlier run's page");
  // A run that showed its statistics writes its page, however it ended.
  const PipedRun stats = run_piped(dir, "AB\r3\rSMALLGOVT\rCORP\rn", "true");
  EXPECT_EQ(stats.status, 1) << stats.err;
  EXPECT_NE(dir.read("AB.html").find("SMALL"), std::string::npos);
}

TEST_F(FolderFaults, HelpAndVersionThatCannotBeWrittenEndWithStatusThree) {
  for (const char* option : {"--help", "--version"}) {
    // The shell runs the program itself, with the option, onto the full device.
    const PipedRun run = run_piped(dir, "", std::string("exec \"$0\" ") + option + " > /dev/full");
    EXPECT_EQ(run.status, 3) << option;
    EXPECT_EQ(run.err, "quorvant: standard output could not be written: No space left on device\n") << option;
  }
}

// Client files of mode 000, left by a umask or a chmod, are the client's
// record all the same: rewritten readable, read back, and the plan formed.
// (The names file is read before anything else and must be readable: see
// below.)
TEST_F(FolderFaults, ClientFilesTheirOwnerCannotReadAreRewrittenReadable) {
  ASSERT_EQ(run_piped(dir, kFullRun, "true").status, 0);
  for (const char* name : kClientFiles) ASSERT_EQ(::chmod(name, std::string(name) == "AB  1" ? 0666 : 0), 0);
  // The folder is the unprivileged user's to write in, the files root's of
  // mode 000 as another user's would be.
  open_to_all();
  const auto formed = as_unprivileged_user([this] {
    const PipedRun run = run_piped(dir, kFullRunAgain, "true");
    const std::string record = dir.read("alocdump");
    return run.status == 0 && record.find("OPTIMUM PORTFOLIOS") != std::string::npos &&
           record.find("NO OPTIMUM PORTFOLIOS") == std::string::npos;
  });
  ASSERT_TRUE(formed.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*formed);
  for (const char* name : kClientFiles)
    EXPECT_EQ(permissions_of(name), std::string(name) == "AB  1" ? 0666u : 0600u) << name;
}

// A names file that stands there but cannot be read: after P the run ends
// with status 3 and its line, and no file of the folder changes (no
// capture, no page, no client file).
TEST_F(FolderFaults, AnUnreadableNamesFileEndsTheRunAndChangesNoFile) {
  ASSERT_EQ(run_piped(dir, kFullRun, "true").status, 0);
  ASSERT_EQ(::chmod("AB  1", 0), 0);
  open_to_all();
  const std::map<std::string, std::string> before = files();
  const auto ended = as_unprivileged_user([this] {
    const PipedRun run = run_piped(dir, kFullRunAgain, "true");
    return run.status == 3 && run.err == "quorvant: client file 'AB  1' could not be read: Permission denied\n";
  });
  ASSERT_TRUE(ended.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*ended);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(permissions_of("AB  1"), 0u);
}

TEST_F(FolderFaults, ANewClientUnderAUmaskThatDeniesReadingStillGetsReadableFiles) {
  open_to_all();
  const auto formed = as_unprivileged_user([this] {
    const PipedRun run = run_piped(dir, kFullRun, "umask 0466");
    return run.status == 0 && dir.read("alocdump").find("NO OPTIMUM PORTFOLIOS") == std::string::npos;
  });
  ASSERT_TRUE(formed.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*formed);
  for (const char* name : kClientFiles) EXPECT_EQ(permissions_of(name), 0600u) << name;
}

// The kernel's own account of the real binary's flushes and renames, by
// strace: each client file flushed, the four renamed in order, the folder
// synced once, the report page and the plan's CSV file renamed without a
// flush; no flush of the whole file system.
TEST_F(FolderFaults, TheKernelSeesEachClientFileFlushedThenTheSetRenamedThenOneFolderSync) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  // The leak checker of a sanitizer build cannot work under a tracer.
  const PipedRun run = run_piped(dir, kFullRun,
                                 "export ASAN_OPTIONS=detect_leaks=0; exec strace -o .trace -e "
                                 "trace=fdatasync,fsync,syncfs,sync,rename,renameat,renameat2 \"$0\"");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> calls;
  std::istringstream trace(dir.read(".trace"));
  for (std::string line; std::getline(trace, line);) {
    if (line.rfind("+++", 0) == 0) continue;
    const std::string call = line.substr(0, line.find('('));
    // A rename is told by the name it gives; the temporary's own is random.
    const std::size_t to = line.find(", \"");
    calls.push_back(to == std::string::npos ? call : call + " " + line.substr(to + 3, line.find('"', to + 3) - to - 3));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"fdatasync", "fdatasync", "fdatasync", "fdatasync", "rename AB  1",
                                             "rename AB  2", "rename AB  3", "rename AB  4", "fsync",
                                             "rename AB.html", "rename AB.csv"}));
}

// A small file system of its own, mounted in the scratch folder, that a run
// fills up. Mounting takes privileges: without them the tests skip.
class FullFileSystem : public ::testing::Test {
 protected:
  static constexpr std::size_t kPage = 4096;  // tmpfs counts its space in pages

  void SetUp() override {
    std::filesystem::create_directory(full_);
    if (::mount("tmpfs", full_.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    mounted_ = true;
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", full_ / "DATAZ");
  }
  void TearDown() override {
    if (mounted_) ::umount2(full_.c_str(), MNT_DETACH);
  }

  // Fills the file system up to `pages_left` free pages.
  void leave_free(std::size_t pages_left) const {
    dir.write("full/reserve", std::string(pages_left * kPage, 'r'));
    ASSERT_EQ(std::filesystem::file_size(full_ / "reserve"), pages_left * kPage);
    const int fd = ::open((full_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string chunk(kPage, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
    std::filesystem::remove(full_ / "reserve");
  }

  // The run's keys and output stay outside, where there is room for them.
  PipedRun run(const std::string& keys) const { return run_piped(dir, keys, "cd full"); }
  std::string read(const std::string& name) const { return dir.read("full/" + name); }

  bool leaves_temporary_files() const {
    for (const auto& entry : std::filesystem::directory_iterator(full_))
      if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
    return false;
  }

  ScratchDir dir;
  std::filesystem::path full_ = dir.path() / "full";
  bool mounted_ = false;
};

TEST_F(FullFileSystem, ACaptureThatFindsNoRoomEndsWithStatusThreeAndItsLine) {
  leave_free(0);
  const PipedRun r = run(kStatRun);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "quorvant: alocdump could not be written: No space left on device\n");
  EXPECT_EQ(read("alocdump"), "") << "no part of an image is left";
}

TEST_F(FullFileSystem, AClientFileThatFindsNoRoomEndsTheRunAndLeavesNoTemporary) {
  leave_free(2);  // room for the three statistics screens in alocdump, no more
  const PipedRun r = run(kFullRun);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "quorvant: client file 'AB  1' could not be written: No space left on device\n");
  EXPECT_NE(read("alocdump").find("CLIENT FILE AB  1 COULD NOT BE WRITTEN"), std::string::npos);
  for (const char* name : kClientFiles) EXPECT_FALSE(std::filesystem::exists(full_ / name)) << name;
  EXPECT_FALSE(leaves_temporary_files());
}

TEST_F(FullFileSystem, AReportPageThatFindsNoRoomLeavesTheEarlierOne) {
  dir.write("full/STAT.html", "an earlier run's page");
  leave_free(2);
  const PipedRun r = run(kStatRun);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "quorvant: the report page STAT.html could not be written: No space left on device\n");
  EXPECT_EQ(read("alocdump").size(), 3 * kImage);
  EXPECT_EQ(read("STAT.html"), "an earlier run's page");
  EXPECT_FALSE(leaves_temporary_files());
}

}  // namespace
}  // namespace qv::testing
