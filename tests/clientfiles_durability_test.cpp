// What the atomic writes leave on disk: the permissions of the files, the
// temporary files of a write that was cut short, and the next start that
// removes them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "clientfiles/client_files.h"
#include "clientfiles/dos_text.h"
#include "clientfiles/leftovers.h"
#include "driver/run.h"
#include "model/exit_status.h"
#include "screen/scripted_backend.h"
#include "support/program_run.h"
#include "support/recorded_calls.h"
#include "support/scratch_dir.h"

namespace qv::clientfiles {
namespace {

using testing::ScratchDir;

std::set<std::string> folder_names(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

mode_t permissions_of(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 ? st.st_mode & 07777 : 07777;
}

struct ModeCase {
  mode_t umask;
  int existing;  // permissions of the file replaced, -1 for none
  mode_t expected;
};

TEST(AtomicWriteModes, ANewFileFollowsTheUmaskAReplacedOneKeepsItsMode) {
  for (const ModeCase& c : {ModeCase{022, -1, 0644}, ModeCase{077, -1, 0600}, ModeCase{002, -1, 0664},
                            ModeCase{022, 0640, 0640}, ModeCase{022, 0600, 0600}, ModeCase{077, 0664, 0664},
                            ModeCase{022, 04755, 0755}}) {
    ScratchDir dir;
    if (c.existing >= 0) {
      dir.write("F", "old");
      ASSERT_EQ(::chmod("F", static_cast<mode_t>(c.existing)), 0);
    }
    const mode_t previous = ::umask(c.umask);
    const bool written = write_dos_texts_atomically({{"F", "new"}}).ok();
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(permissions_of("F"), c.expected) << std::oct << "umask " << c.umask << ", existing " << c.existing;
    EXPECT_EQ(dir.read("F"), "new");
  }
}

TEST(FolderSync, SyncsTheFolderThatHoldsTheName) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "SUB");
  testing::RecordedCalls calls;
  EXPECT_TRUE(write_dos_texts_atomically({{"F", "x"}}).ok());
  EXPECT_TRUE(write_dos_texts_atomically({{"SUB/F", "x"}}).ok());
  EXPECT_FALSE(write_dos_texts_atomically({{"MISSING/F", "x"}}).ok());
  EXPECT_EQ(calls.events(), (std::vector<std::string>{"write F", "flush F", "rename F", "sync .", "write F", "flush F",
                                                      "rename F", "sync SUB"}));
}

struct NameCase {
  const char* entry;
  const char* final_name;
  bool temporary;
};

TEST(LeftoverTemporaries, OnlyTheWritersOwnNamesCount) {
  for (const NameCase& c : {NameCase{"AB  1.tmpa9Z0bQ", "AB  1", true}, NameCase{"AB  1.tmpXXXXXX", "AB  1", true},
                            NameCase{"AB.html.tmpk3J8x2", "AB.html", true}, NameCase{"AB  1.tmpa9Z0b", "AB  1", false},
                            NameCase{"AB  1.tmpa9Z0bQ7", "AB  1", false}, NameCase{"AB  1.tmp-9Z0bQ", "AB  1", false},
                            NameCase{"AB  1.tmp a9Z0b", "AB  1", false}, NameCase{"AB  1.TMPa9Z0bQ", "AB  1", false},
                            NameCase{"AB  2.tmpa9Z0bQ", "AB  1", false}, NameCase{"XAB  1.tmpa9Z0", "AB  1", false},
                            NameCase{"AB  1", "AB  1", false}})
    EXPECT_EQ(is_temporary_name_for(c.entry, c.final_name), c.temporary) << c.entry << " for " << c.final_name;
}

TEST(LeftoverTemporaries, RemovesExactlyTheLeftoversOfTheNamesGiven) {
  ScratchDir dir;
  for (const char* name : {"AB  1.tmpQ1w2E3", "AB  4.tmpzzzzzz", "AB.html.tmp000000", "AB  1", "AB  1.tmpQ1w2E",
                           "AB  5.tmpQ1w2E3", "AB  6.tmpQ1w2E3", "CD  1.tmpQ1w2E3", "AB  2.tmp.Q1w2E"})
    dir.write(name, "x");
  std::filesystem::create_directory(dir.path() / "AB  2.tmpFolder");
  std::filesystem::create_symlink("AB  1", dir.path() / "AB  3.tmpLinked");
  ClientFileNames names;
  CodeText code = "AB  ";
  filenam(code, names);
  std::vector<std::string> finals = client_file_list(names);
  finals.push_back("AB.html");
  EXPECT_EQ(remove_leftover_temporaries(finals), 4);
  EXPECT_EQ(folder_names(dir), (std::set<std::string>{"AB  1", "AB  1.tmpQ1w2E", "AB  6.tmpQ1w2E3", "CD  1.tmpQ1w2E3",
                                                      "AB  2.tmp.Q1w2E", "AB  2.tmpFolder", "AB  3.tmpLinked"}));
}

// A write killed half-way (at a file-size limit whose signal ends the
// process, as it does by default) leaves its temporary file; the next start
// with the client's code removes it, and touches no other client's.
TEST(LeftoverTemporaries, TheNextStartRemovesWhatAKilledWriteLeft) {
  ScratchDir dir;
  dir.write("CD  1.tmpQ1w2E3", "another client's");
  dir.write("AB.html.tmpZ9y8X7", "a report page the next start removes");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const struct rlimit limit = {100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    write_dos_texts_atomically({{"AB  1", std::string(1000, 'x')}});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not killed";
  int left = 0;
  for (const std::string& name : folder_names(dir)) left += is_temporary_name_for(name, "AB  1") ? 1 : 0;
  ASSERT_EQ(left, 1) << "the killed write left no temporary file to remove";

  testing::ProgramRun r;
  r.keys.type("AB").enter();
  r.run();
  EXPECT_GE(r.find("NUMBER OF INVESTMENTS ? "), 0) << "nothing of the client's is left to ask about";
  // The run ended at the count, before any figure, so it wrote no page.
  EXPECT_EQ(folder_names(dir), (std::set<std::string>{"CD  1.tmpQ1w2E3"}));
}

// A run that could not lock its folder cannot know that no other run is
// writing there, so temporaries it finds may be another run's: it leaves
// them.
TEST(LeftoverTemporaries, ARunWithoutTheFolderLockLeavesThem) {
  ScratchDir dir;
  dir.write("AB  1.tmpQ1w2E3", "perhaps another run's");
  screen::ScriptedBackend keys;
  keys.type("AB").enter();
  EXPECT_EQ(driver::run_program(keys, {}, /*folder_locked=*/false), kStatusInputEnded);
  EXPECT_TRUE(dir.exists("AB  1.tmpQ1w2E3"));
}

using Events = std::vector<std::string>;

const std::vector<std::string> kClientFilesAndFolder = {"AB  1", "AB  2", "AB  3", "AB  4", "."};

// Each file's data reaches the disk before any of them takes its name, the
// names are changed in the set's order, and one sync of the folder makes the
// new names last; nothing else is flushed.
const Events kFlushedSet = {"write AB  1", "flush AB  1", "write AB  2", "flush AB  2", "write AB  3",
                            "flush AB  3", "write AB  4", "flush AB  4", "rename AB  1", "rename AB  2",
                            "rename AB  3", "rename AB  4", "sync ."};

TEST(ClientFileDurability, EachFileIsFlushedThenTheSetRenamedInOrderThenTheFolderSyncedOnce) {
  ScratchDir dir;
  WorkingState ws;
  ws.vbls = 2;
  std::snprintf(ws.namee, sizeof ws.namee, "AB  ");
  ClientFileNames names;
  filenam(ws.namee, names);
  CovarianceSlotTexts covar{};
  testing::RecordedCalls calls;
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());
  EXPECT_EQ(calls.events(), kFlushedSet);
}

// A whole run: its client files as a flushed set, its report page replaced
// without a flush; a second run with the same figures rewrites no client
// file and syncs nothing.
TEST(ClientFileDurability, AWholeRunFlushesItsClientFilesAndNotItsReportPage) {
  ScratchDir dir;
  std::filesystem::copy_file(testing::source_dir() / "data" / "DATAZ", dir.path() / "DATAZ");
  const std::string keys = "3\rSMALLGOVT\rCORP\rn    \r\r\r\r\r\r12\r5\rn ";
  Events events;
  {
    testing::RecordedCalls calls;
    testing::ProgramRun r;
    r.keys.type("AB\r" + keys);
    r.run();
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> watched = kClientFilesAndFolder;
    watched.push_back("AB.html");
    events = calls.events_of(watched);
  }
  Events expected = kFlushedSet;
  expected.insert(expected.end(), {"write AB.html", "rename AB.html"});
  EXPECT_EQ(events, expected);

  testing::RecordedCalls again;
  testing::ProgramRun r;
  r.keys.type("AB\rP" + keys);
  r.run();
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(again.events_of(kClientFilesAndFolder), Events{}) << "unchanged client files were written again";
}

}  // namespace
}  // namespace qv::clientfiles
