// The real binary under a file-size limit set by its shell (ulimit -f, in
// blocks of 1024 bytes), and the exit statuses of runs whose files could
// not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/piped_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

constexpr std::size_t kImage = 24 * 82;
// Statistics only on the shipped data, through its three screens.
constexpr const char* kStatRun = "STAT3\rSMALLGOVT CORP n   ";
// A full run's code, names and statistics screens, up to the client files.
constexpr const char* kToTheClientFiles = "AB\r3\rSMALLGOVT CORP n   ";

bool leaves_temporary_files(const ScratchDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

class FileLimits : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ"); }
  ScratchDir dir;
};

// 2048 bytes: the first screen image fits, the second does not. The run is
// not killed: it reports the capture on line 25, goes on to its end and
// ends with status 3, which its one line on standard error puts down to the
// capture file; the file holds the one whole image. The report page, larger
// than the limit, is not left half-written.
TEST_F(FileLimits, ALimitReachedByACaptureIsReportedAndEndsWithStatusThree) {
  const PipedRun run = run_piped(dir, kStatRun, "ulimit -f 2");
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.err, "quorvant: alocdump could not be written: File too large\n") << "the run reached its end";
  EXPECT_FALSE(dir.exists("STAT.html"));
  EXPECT_EQ(dir.read("alocdump").size(), kImage);
}

// No byte may be written: the client files fail, their temporary files go,
// and the run ends after saying so. The folder at alocdump keeps the
// capture out of it (a first open that fails does not decide the status).
TEST_F(FileLimits, AClientFileAtTheLimitEndsTheRunWithStatusThreeAndNoTemporaryFile) {
  std::filesystem::create_directory(dir.path() / "alocdump");
  const PipedRun run = run_piped(dir, std::string(kToTheClientFiles) + " ", "ulimit -f 0");
  EXPECT_EQ(run.status, 3);
  EXPECT_FALSE(dir.exists("AB  1"));
  EXPECT_FALSE(leaves_temporary_files(dir));
}

TEST_F(FileLimits, AltXAfterALostCaptureStillEndsWithStatusThree) {
  const PipedRun run = run_piped(dir, "STAT3\rSMALLGOVT CORP n \x1bxy", "ulimit -f 2");
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.err, "quorvant: alocdump could not be written: File too large\n");
}

TEST_F(FileLimits, ACaptureFileThatCannotBeOpenedAtAllLeavesTheStatusAlone) {
  std::filesystem::create_directory(dir.path() / "alocdump");
  const PipedRun run = run_piped(dir, kStatRun, "true");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace qv::testing
