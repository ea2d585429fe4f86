// The real binary meeting what other programs and users leave in its
// folder: a second run, links at alocdump, closed standard descriptors,
// client files their owner cannot read, a missing DATAZ, unwritable
// standard output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

TEST_F(FolderFaults, ASecondRunInTheFolderIsRefusedAndTouchesNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_EQ(run_piped(dir, kFullRun, "true").status, 0);
  const auto before = files();
  ASSERT_TRUE(before.count("AB.html") && before.count("AB  4") && before.count("alocdump"));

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

  // The first run goes on with the client as if alone.
  first.type("AB");
  first.send_keys({"Enter"});
  ASSERT_TRUE(first.wait_for("FILE EXISTS - P)ROCEED or R)E-START ?")) << first.capture();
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
TEST_F(FolderFaults, ClientFilesTheirOwnerCannotReadAreRewrittenReadable) {
  ASSERT_EQ(run_piped(dir, kFullRun, "true").status, 0);
  for (const char* name : kClientFiles) ASSERT_EQ(::chmod(name, 0), 0);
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
  for (const char* name : kClientFiles) EXPECT_EQ(permissions_of(name), 0600u) << name;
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

}  // namespace
}  // namespace qv::testing
