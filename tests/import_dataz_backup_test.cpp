// The import's replacement of DATAZ and DATAZ.names under injected faults,
// through the file layer's system calls: the new files are written and
// flushed first, then the backups made as hard links of the old files,
// before anything is renamed; a failure at any step before the folder's
// sync leaves the four files as they were, with no temporary beside them.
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
const std::string kOldNames = "\"S&P  \",Old Index\r\n";
const std::string kOlderNames = "\"S&P  \",Older Index\r\n";
const std::vector<std::string> kFour = {"DATAZ", "DATAZ.bak", "DATAZ.names", "DATAZ.names.bak"};
const std::set<std::string> kFourNames(kFour.begin(), kFour.end());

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
  void SetUp() override { old_files(); }
  void old_files() const {
    dir.write("DATAZ", kOldDataz);
    dir.write("DATAZ.bak", kOlderBackup);
    dir.write("DATAZ.names", kOldNames);
    dir.write("DATAZ.names.bak", kOlderNames);
  }
  std::vector<std::string> events(const RecordedCalls& calls) const {
    std::vector<std::string> names = kFour;
    names.push_back(".");
    return calls.events_of(names);
  }
  ScratchDir dir;
};

TEST_F(DatazBackup, TheNewFilesAreWrittenThenTheOldOnesLinkedThenAllRenamedThenOneFolderSync) {
  const ino_t old_inode = inode_of("DATAZ"), old_names_inode = inode_of("DATAZ.names");
  RecordedCalls calls;
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(events(calls),
            (std::vector<std::string>{"write DATAZ", "flush DATAZ", "write DATAZ.names", "flush DATAZ.names",
                                      "link DATAZ.bak", "link DATAZ.names.bak", "rename DATAZ", "rename DATAZ.names",
                                      "rename DATAZ.bak", "rename DATAZ.names.bak", "sync ."}))
      << "no copy of an old file is written or flushed";
  EXPECT_EQ(inode_of("DATAZ.bak"), old_inode) << "the backup is the old file itself";
  EXPECT_EQ(inode_of("DATAZ.names.bak"), old_names_inode);
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_EQ(dir.read("DATAZ.names.bak"), kOldNames);
  EXPECT_NE(dir.read("DATAZ").find("S&P  |5.50|"), std::string::npos);
  EXPECT_EQ(dir.read("DATAZ.names").substr(0, 13), "\"S&P  \",S&P\r\n");
  EXPECT_EQ(entries(dir), kFourNames);
}

TEST_F(DatazBackup, WithoutAHardLinkTheBackupIsAFlushedCopyMadeAfterTheNewFiles) {
  RecordedCalls calls;
  calls.fail("link DATAZ.bak", EPERM);  // as where a file system takes no hard links
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(events(calls),
            (std::vector<std::string>{"write DATAZ", "flush DATAZ", "write DATAZ.names", "flush DATAZ.names",
                                      "link DATAZ.bak failed", "write DATAZ.bak", "flush DATAZ.bak",
                                      "link DATAZ.names.bak", "rename DATAZ", "rename DATAZ.names",
                                      "rename DATAZ.bak", "rename DATAZ.names.bak", "sync ."}));
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_EQ(dir.read("DATAZ.names.bak"), kOldNames);
  EXPECT_EQ(entries(dir), kFourNames);
}

// Each failing step, with the line that says so: the four files stand as
// they were, and no temporary is left.
struct FailingStep {
  const char* event;
  int error;
  const char* message;
};

TEST_F(DatazBackup, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  const FailingStep steps[] = {
      {"lstat DATAZ", EIO, "DATAZ cannot be written: the old one cannot be kept as DATAZ.bak (Input/output error)"},
      {"lstat DATAZ.names", EIO,
       "DATAZ.names cannot be written: the old one cannot be kept as DATAZ.names.bak (Input/output error)"},
      {"link DATAZ.bak", EIO, nullptr},  // the copy takes the link's place; the import goes on
      {"write DATAZ", ENOSPC, "DATAZ cannot be written: No space left on device"},
      {"flush DATAZ", EIO, "DATAZ cannot be written: Input/output error"},
      {"write DATAZ.names", ENOSPC, "DATAZ.names cannot be written: No space left on device"},
      {"rename DATAZ", EACCES, "DATAZ cannot be written: Permission denied"},
      {"rename DATAZ.names", EACCES, "DATAZ.names cannot be written: Permission denied"},
      {"rename DATAZ.bak", EACCES,
       "DATAZ cannot be written: the old one cannot be kept as DATAZ.bak (Permission denied)"},
  };
  for (const FailingStep& step : steps) {
    old_files();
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
      EXPECT_EQ(dir.read("DATAZ.names"), kOldNames) << step.event;
      EXPECT_EQ(dir.read("DATAZ.names.bak"), kOlderNames) << step.event;
    }
    EXPECT_EQ(entries(dir), kFourNames) << step.event;
  }
}

// The last backup's rename failing: DATAZ stays replaced with its backup,
// DATAZ.names is put back, and the line says which old file was not kept.
TEST_F(DatazBackup, ANamesBackupThatCannotBeMadeLeavesDatazReplacedAndSaysSo) {
  import::ImportOutcome outcome;
  {
    RecordedCalls calls;
    calls.fail("rename DATAZ.names.bak", EACCES);
    outcome = import::run_import(sample());
  }
  EXPECT_EQ(outcome.result, import::ImportResult::not_written);
  EXPECT_EQ(outcome.error,
            "DATAZ was written, but the old DATAZ.names cannot be kept as DATAZ.names.bak (Permission denied)");
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_EQ(dir.read("DATAZ.names"), kOldNames);
  EXPECT_EQ(dir.read("DATAZ.names.bak"), kOlderNames);
  EXPECT_EQ(entries(dir), kFourNames);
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
  EXPECT_EQ(entries(dir), kFourNames);
}

TEST_F(DatazBackup, ANewFileWithNoOldOneNeedsNoBackup) {
  std::filesystem::remove(dir.path() / "DATAZ");
  std::filesystem::remove(dir.path() / "DATAZ.names");
  RecordedCalls calls;
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(events(calls), (std::vector<std::string>{"write DATAZ", "flush DATAZ", "write DATAZ.names",
                                                     "flush DATAZ.names", "rename DATAZ", "rename DATAZ.names",
                                                     "sync ."}));
  EXPECT_EQ(dir.read("DATAZ.bak"), kOlderBackup);
  EXPECT_EQ(dir.read("DATAZ.names.bak"), kOlderNames);
  EXPECT_EQ(outcome.out.find("DATAZ.bak"), std::string::npos) << outcome.out;
}

// A DATAZ of an older import, or written by hand, has no DATAZ.names: once
// it is DATAZ.bak, a DATAZ.names.bak of a still older DATAZ would be taken
// for its own, and goes.
TEST_F(DatazBackup, ADatazWithoutNamesTakesAnOlderNamesBackupAway) {
  std::filesystem::remove(dir.path() / "DATAZ.names");
  const import::ImportOutcome outcome = import::run_import(sample());
  ASSERT_EQ(outcome.result, import::ImportResult::written) << outcome.error;
  EXPECT_EQ(dir.read("DATAZ.bak"), kOldDataz);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"DATAZ", "DATAZ.bak", "DATAZ.names"}));
}

}  // namespace
}  // namespace qv::testing
