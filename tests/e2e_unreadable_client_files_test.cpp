// The real binary meeting a client's files that stand there but cannot be
// read: the settings file (no right to read it, an error on its open or on
// the look at its name) ends the run after P with its reason and changes no
// file; an earlier report page that cannot be read is kept. Faults come from
// strace (at the call's entry) or from a user without the right to read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"
#include "support/unprivileged.h"

namespace qv::testing {
namespace {

// Limits of 10 to 100 on SMALL, the rest of the settings blank.
constexpr const char* kSettingsFields = "10\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r";
// After the settings: the efficient sets, the optimum portfolios, no money
// market, the recommendation, one model, no more, the end.
constexpr const char* kAfterSettings = " \r\r\r  \r\r12\r5\rn ";

// A new client AB with SMALL, GOVT and CORP and settings, to the end.
std::string first_run_keys() {
  return std::string("AB\r3\rSMALLGOVT\rCORP\rn   ") + kSettingsFields + kAfterSettings;
}
// The same client again: P, the stored names, the stored settings kept.
std::string again_keys() { return std::string("AB\rP3\rSMALLGOVT\rCORP\rn   ") + kSettingsFields + kAfterSettings; }

// The leak checker of a sanitizer build cannot work under a tracer, and
// strace says where a relative path leads on its standard error.
constexpr const char* kUnderTracer = "export ASAN_OPTIONS=detect_leaks=0; ";

std::string without_tracer_lines(const std::string& err) {
  std::istringstream in(err);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("strace: ", 0) != 0) kept += line + "\n";
  return kept;
}

class UnreadableClientFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ");
    const PipedRun first = run_piped(dir, first_run_keys(), "exec \"$0\" --settings");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(dir.exists("AB  5") && dir.exists("AB.csv") && dir.exists("AB-recommended.csv"));
  }

  // Every file of the folder but the piped run's own, with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename();
      if (name[0] != '.') out[name] = entry.is_regular_file() ? dir.read(name) : "(not a file)";
    }
    return out;
  }

  // The run again with `syscall` failing with EIO the first time it names
  // `path`.
  PipedRun again_with_a_fault(const std::string& syscall, const std::string& path) const {
    return run_piped(dir, again_keys(),
                     std::string(kUnderTracer) + "exec strace -o .trace -P '" + path + "' -e trace=" + syscall +
                         " -e inject=" + syscall + ":error=EIO:when=1 \"$0\"");
  }

  void open_to_all() const {
    for (const char* own : {".keys", ".out", ".err"}) std::filesystem::remove(dir.path() / own);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  }

  ScratchDir dir;
};

// An error on the settings file's open (EIO), or on the look at its name:
// the run ends after P, before the count, with status 3 and the reason;
// no file changes, alocdump included, and no plan is formed without the
// client's limits.
TEST_F(UnreadableClientFiles, ASettingsFileThatCannotBeReadOrLookedAtEndsTheRunAndChangesNoFile) {
  ASSERT_EQ(std::system("strace -V > /dev/null 2>&1"), 0) << "tools/install-packages installs strace";
  const auto before = files();
  for (const char* syscall : {"openat", "newfstatat"}) {
    const PipedRun run = again_with_a_fault(syscall, "AB  5");
    EXPECT_EQ(run.status, 3) << syscall;
    EXPECT_EQ(without_tracer_lines(run.err), "quorvant: client file 'AB  5' could not be read: Input/output error\n")
        << syscall;
    EXPECT_EQ(files(), before) << syscall;
  }
}

TEST_F(UnreadableClientFiles, TheRunSaysOnScreenWhichFileCouldNotBeReadAndWhy) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(dir.path(), "/usr/bin/env",
                {"ASAN_OPTIONS=detect_leaks=0", "strace", "-o", ".trace", "-P", "AB  5", "-e", "trace=openat", "-e",
                 "inject=openat:error=EIO:when=1", QUORVANT_BINARY});
  ASSERT_TRUE(s.wait_for("CLIENT FILE CODE")) << s.capture();
  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("FILE EXISTS - P)ROCEED or R)E-START ?")) << s.capture();
  s.type("p");
  ASSERT_TRUE(s.wait_for("PRESS ANY KEY TO END")) << s.capture();
  EXPECT_EQ(s.line(8), "    AB  5 COULD NOT BE READ: Input/output error");
  EXPECT_EQ(s.capture().find("NUMBER OF INVESTMENTS"), std::string::npos);
  s.send_keys({"Enter"});
  EXPECT_EQ(s.wait_exit(), 3) << s.capture();
}

// A settings file of mode 0200, as another user's would be: the same end,
// with "Permission denied", the file as it was.
TEST_F(UnreadableClientFiles, ASettingsFileThisUserMayNotReadEndsTheRun) {
  const std::string settings = dir.read("AB  5");
  ASSERT_EQ(::chmod("AB  5", 0200), 0);
  open_to_all();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
  ASSERT_EQ(::chmod("AB  5", 0200), 0);
  const auto before = files();
  const auto ended = as_unprivileged_user([this] {
    const PipedRun run = run_piped(dir, again_keys(), "true");
    return run.status == 3 && run.err == "quorvant: client file 'AB  5' could not be read: Permission denied\n";
  });
  ASSERT_TRUE(ended.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*ended);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(dir.read("AB  5"), settings);
}

// A run that ends before its plan (the keys run out after the statistics)
// does not replace a page it cannot read: the page may show a plan.
TEST_F(UnreadableClientFiles, AnEarlierPageThatCannotBeReadIsKept) {
  ASSERT_EQ(std::system("strace -V > /dev/null 2>&1"), 0) << "tools/install-packages installs strace";
  const std::string page = dir.read("AB.html");
  const std::string statistics_only = "AB\rP3\rSMALLGOVT\rCORP\rn   ";
  const PipedRun faulted = run_piped(dir, statistics_only,
                                     std::string(kUnderTracer) +
                                         "exec strace -o .trace -P AB.html -e trace=openat "
                                         "-e inject=openat:error=EIO:when=1 \"$0\"");
  EXPECT_EQ(faulted.status, 1) << faulted.err;
  EXPECT_EQ(dir.read("AB.html"), page);

  ASSERT_EQ(::chmod("AB.html", 0200), 0);
  open_to_all();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
  ASSERT_EQ(::chmod("AB.html", 0200), 0);
  const auto ended = as_unprivileged_user([&] { return run_piped(dir, statistics_only, "true").status == 1; });
  ASSERT_TRUE(ended.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*ended);
  EXPECT_EQ(dir.read("AB.html"), page);
}

// On a terminal the run says that it kept the page and why.
TEST_F(UnreadableClientFiles, AKeptUnreadPageIsToldWhenTheRunEnds) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(dir.path(), "/usr/bin/env",
                {"ASAN_OPTIONS=detect_leaks=0", "strace", "-o", ".trace", "-P", "AB.html", "-e", "trace=openat", "-e",
                 "inject=openat:error=EIO:when=1", QUORVANT_BINARY});
  ASSERT_TRUE(s.wait_for("CLIENT FILE CODE")) << s.capture();
  s.type("AB");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("FILE EXISTS - P)ROCEED or R)E-START ?")) << s.capture();
  s.type("p");
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  s.send_keys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(s.wait_for("Any changes (y/n)?")) << s.capture();
  s.type("n");
  ASSERT_TRUE(s.wait_for("PRESS RETURN TO CONTINUE")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("COVARIANCE MATRIX")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("CORRELATION MATRIX")) << s.capture();
  s.send_keys({"Enter"});
  // ALT-X at the settings screen's first field: the run ends before its plan.
  ASSERT_TRUE(s.wait_for("CLIENT SETTINGS FOR AB")) << s.capture();
  s.send_keys({"M-x"});
  ASSERT_TRUE(s.wait_for("Do you want to terminate")) << s.capture();
  s.type("y");
  ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  EXPECT_NE(s.capture().find("Report: AB.html (kept: the earlier page could not be read)"), std::string::npos)
      << s.capture();
}

}  // namespace
}  // namespace qv::testing
