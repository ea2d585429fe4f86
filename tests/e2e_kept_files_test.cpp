// The real binary keeping what is not its own: the modes and owners of the
// files it replaces, a folder it may write and enter but not list, the
// temporaries a killed import left, and output that cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/child_wait.h"
#include "support/piped_run.h"
#include "support/program_binary.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace qv::testing {
namespace {

// A new client AB with three investments, no money market and one model.
constexpr const char* kFullRun = "AB\r3\rSMALLGOVT\rCORP\rn    \r\r\r\r\r\r12\r5\rn ";
// The same client again, P going on with its names file.
constexpr const char* kFullRunAgain = "AB\rP3\rSMALLGOVT\rCORP\rn    \r\r\r\r\r\r12\r5\rn ";
const char* const kReplaced[] = {"AB  1", "AB  2", "AB  3", "AB  4", "AB.html"};

struct Stat {
  mode_t mode = 07777;
  uid_t owner = 0;
  gid_t group = 0;
};

Stat stat_of(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return {};
  return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

class KeptFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ"); }
  ScratchDir dir;
};

TEST_F(KeptFiles, EveryReplacedFileKeepsItsModeAndOwner) {
  ASSERT_EQ(run_piped(dir, kFullRun, "umask 022").status, 0);
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  // The page made private, and every file another user's, as in a folder
  // root runs in for someone else.
  ASSERT_EQ(::chmod("AB.html", 0600), 0);
  ASSERT_EQ(::chmod("AB  2", 0640), 0);
  for (const char* name : kReplaced) ASSERT_EQ(::chown(name, 1234, 5678), 0) << name;
  const PipedRun run = run_piped(dir, kFullRunAgain, "umask 022");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : kReplaced) {
    const Stat st = stat_of(name);
    EXPECT_EQ(st.owner, 1234u) << name;
    EXPECT_EQ(st.group, 5678u) << name;
  }
  EXPECT_EQ(stat_of("AB.html").mode, 0600u) << "a private page stays private";
  EXPECT_EQ(stat_of("AB  2").mode, 0640u);
  EXPECT_EQ(stat_of("AB  1").mode, 0644u);
  EXPECT_NE(dir.read("AB.html").find("SMALL"), std::string::npos) << "the page is the new run's";
}

// Mode 0333: files can be made and replaced, the folder cannot be opened to
// be locked, listed or synced. The run goes on without the lock and without
// clearing leftovers, and its files are all there.
TEST_F(KeptFiles, AFolderThatCannotBeListedStillGetsANewClientsPlan) {
  dir.write("AB  1.tmpAb12Cd", "a leftover");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0333), 0);
  const auto formed = as_unprivileged_user([this] {
    const PipedRun run = run_piped(dir, kFullRun, "true");
    return run.status == 0 && run.err.empty();
  });
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_TRUE(formed.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*formed);
  const std::string record = dir.read("alocdump");
  EXPECT_NE(record.find("OPTIMUM PORTFOLIOS"), std::string::npos);
  EXPECT_EQ(record.find("NO OPTIMUM PORTFOLIOS"), std::string::npos);
  EXPECT_NE(dir.read("AB.html").find("SMALL"), std::string::npos);
  EXPECT_NE(dir.read("AB  4").find("AB   FILE"), std::string::npos);
  EXPECT_EQ(dir.read("AB  1.tmpAb12Cd"), "a leftover") << "a folder that cannot be listed is not cleaned";
}

// What an import killed between its renames leaves goes with the next run
// or import in the folder; names of any other form stay.
TEST_F(KeptFiles, AKilledImportsTemporariesGoWithTheNextRunOrImport) {
  const std::string import = "exec \"$0\" --import '" + (source_dir() / "data" / "sample-returns.csv").string() + "'";
  for (const std::string& setup : {std::string("true"), import}) {
    dir.write("DATAZ.tmpAb12Cd", "new half");
    dir.write("DATAZ.bak.tmpXy34Zq", "old link");
    dir.write("DATAZ.tmpAb12", "not a temporary's name");
    dir.write("DATAZ.old", "not a temporary's name");
    const PipedRun run = run_piped(dir, setup == "true" ? "AB\r\x1bxy" : "", setup);
    EXPECT_EQ(run.status, 0) << setup << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATAZ.tmpAb12Cd")) << setup;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATAZ.bak.tmpXy34Zq")) << setup;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "DATAZ.tmpAb12")) << setup;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "DATAZ.old")) << setup;
  }
}

TEST_F(KeptFiles, AnImportWhoseSummaryCannotBeWrittenStillEndsZeroAndSaysSo) {
  const PipedRun run = run_piped(
      dir, "", "exec \"$0\" --import '" + (source_dir() / "data" / "sample-returns.csv").string() + "' > /dev/full");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "quorvant: DATAZ was written, but its summary could not be written: No space left on device\n");
  std::ifstream shipped(source_dir() / "data" / "DATAZ", std::ios::binary);
  EXPECT_EQ(dir.read("DATAZ.bak"), std::string(std::istreambuf_iterator<char>(shipped), {}));
  EXPECT_NE(dir.read("DATAZ").find("IMPORTED FROM sample-returns.csv"), std::string::npos);
}

// The program with `option`, its standard output a pipe whose reader has
// gone (or closed, with `closed`); its status and standard error.
PipedRun run_without_reader(const char* option, bool closed) {
  int out[2], err[2];
  PipedRun run;
  if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
  ::close(out[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (closed) {
      ::close(STDOUT_FILENO);
    } else {
      ::dup2(out[1], STDOUT_FILENO);
    }
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[1]);
    ::close(err[0]);
    ::close(err[1]);
    ::execl(program_binary(), "quorvant", option, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  run.status = wait_for_child(pid);
  char buffer[4096];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) run.err.append(buffer, static_cast<std::size_t>(n));
  ::close(err[0]);
  return run;
}

TEST(OutputThatCannotBeWritten, HelpAndVersionEndWithStatusThreeNotBySigpipe) {
  for (const char* option : {"--help", "--version"}) {
    const PipedRun gone = run_without_reader(option, false);
    EXPECT_EQ(gone.status, 3) << option << " (141 would be death by SIGPIPE)";
    EXPECT_EQ(gone.err, "quorvant: standard output could not be written: Broken pipe\n") << option;
    const PipedRun closed = run_without_reader(option, true);
    EXPECT_EQ(closed.status, 3) << option;
    EXPECT_EQ(closed.err, "quorvant: standard output could not be written: Bad file descriptor\n") << option;
  }
}

}  // namespace
}  // namespace qv::testing
