// The import's replacement of DATAZ under injected faults, through the file
// layer's system calls: the new file is written and flushed first, then the
// backup made as a hard link of the old file, before anything is renamed;
// a failure at any step before the folder's sync leaves DATAZ and DATAZ.bak
// as they were, with no temporary beside them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "import/import_run.h"
#include "support/recorded_calls.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

const std::string kOldDataz = "1|OLD|\r\nS&P  |1|2|3|4|5|6|7|8|9|10|0|\r\n";
const std::string kOlderBackup = "older backup\r\n";

std::set<std::string> entries(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

ino_t inode_of(const char* name) {
  struct stat st {};
  return ::lstat(name, &st) == 0 ? st.st_ino : 0;
}

import::ImportSettings sample() {
  import::ImportSettings settings;
  settings.file = (source_dir() / "data" / "sample-returns.csv").string();
  return settings;
}

class DatazBackup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("DATAZ", kOldDataz);
    dir.write("DATAZ.bak", kOlderBackup);
  }
  ScratchDir dir;
};

TEST_F(DatazBackup, TheNewFileIsWrittenThenTheOldOneLinkedThenBothRenamedThenOneFolderSync) {
  const ino_t old_inode = inode_of("DATAZ");
  RecordedCalls calls;
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(calls.events_of({"DATAZ", "DATAZ.bak", "."}),
            (std::vector<std::string>{"write DATAZ", "flush DATAZ", "link DATAZ.bak", "rename DATAZ",
                                      "rename DATAZ.bak", "sync ."}))
      << "no copy of the old file is written or flushed";
  EXPECT_EQ(inode_of("DATAZ.bak"), old_inode) << "the backup is the old file itself";
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_NE(dir.read("DATAZ").find("S&P  |5.50|"), std::string::npos);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak"}));
}

TEST_F(DatazBackup, WithoutHardLinksTheBackupIsAFlushedCopyMadeAfterTheNewFile) {
  RecordedCalls calls;
  calls.fail("link DATAZ.bak", EPERM);  // as on a file system without hard links
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(calls.events_of({"DATAZ", "DATAZ.bak", "."}),
            (std::vector<std::string>{"write DATAZ", "flush DATAZ", "link DATAZ.bak failed", "write DATAZ.bak",
                                      "flush DATAZ.bak", "rename DATAZ", "rename DATAZ.bak", "sync ."}));
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak"}));
}

// Each failing step, with the line that says so: DATAZ and DATAZ.bak stand
// as they were, and neither temporary is left.
struct FailingStep {
  const char* event;
  int error;
  const char* message;
};

TEST_F(DatazBackup, AFailureAtAnyStepLeavesBothFilesAsTheyWere) {
  const FailingStep steps[] = {
      {"lstat DATAZ", EIO, "DATAZ cannot be written: the old one cannot be kept as DATAZ.bak (Input/output error)"},
      {"link DATAZ.bak", EIO, nullptr},  // the copy takes the link's place; the import goes on
      {"write DATAZ", ENOSPC, "DATAZ cannot be written: No space left on device"},
      {"flush DATAZ", EIO, "DATAZ cannot be written: Input/output error"},
      {"rename DATAZ", EACCES, "DATAZ cannot be written: Permission denied"},
      {"rename DATAZ.bak", EACCES,
       "DATAZ cannot be written: the old one cannot be kept as DATAZ.bak (Permission denied)"},
  };
  for (const FailingStep& step : steps) {
    dir.write("DATAZ", kOldDataz);
    dir.write("DATAZ.bak", kOlderBackup);
    import::ImportOutcome outcome;
    {
      RecordedCalls calls;
      calls.fail(step.event, step.error);
      outcome = import::run_import(sample());
    }
    if (step.message == nullptr) {
      EXPECT_EQ(outcome.result, import::ImportResult::written) << step.event;
      EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz) << step.event;
    } else {
      EXPECT_EQ(outcome.result, import::ImportResult::not_written) << step.event;
      EXPECT_EQ(outcome.error, step.message) << step.event;
      EXPECT_EQ(dir.read("DATAZ"), kOldDataz) << step.event;
      EXPECT_EQ(dir.read("DATAZ.bak"), kOlderBackup) << step.event;
    }
    EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak"})) << step.event;
  }
}

// DATAZ.bak a second name of DATAZ (ln DATAZ DATAZ.bak): renaming the old
// file's temporary name over the backup, another name of the same file,
// does nothing and reports success. The temporary must not stay, and the
// backup is the old file.
TEST_F(DatazBackup, ABackupThatIsAHardLinkOfDatazLeavesNoTemporary) {
  std::filesystem::remove(dir.path() / "DATAZ.bak");
  std::filesystem::create_hard_link(dir.path() / "DATAZ", dir.path() / "DATAZ.bak");
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_NE(dir.read("DATAZ"), kOldDataz);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak"}));
}

TEST_F(DatazBackup, ANewFileWithNoOldOneNeedsNoBackup) {
  std::filesystem::remove(dir.path() / "DATAZ");
  RecordedCalls calls;
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(calls.events_of({"DATAZ", "DATAZ.bak", "."}),
            (std::vector<std::string>{"write DATAZ", "flush DATAZ", "rename DATAZ", "sync ."}));
  EXPECT_EQ(dir.read("DATAZ.bak"), kOlderBackup);
  EXPECT_EQ(outcome.out.find("DATAZ.bak"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace qv::testing
