// The file layer: whole writes, atomic replacement in its order of calls,
// what a failed step leaves, the folder lock and the standard descriptors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/atomic_replace.h"
#include "files/folder_lock.h"
#include "files/standard_descriptors.h"
#include "files/system_calls.h"
#include "files/descriptor_io.h"
#include "support/recorded_calls.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace qv::files {
namespace {

using testing::RecordedCalls;
using testing::ScratchDir;
using Events = std::vector<std::string>;

// Hidden names are listed too, so a temporary file left behind under whatever name makes a
// comparison fail.
std::set<std::string> folder_names(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

// A write that takes at most three bytes a call and is interrupted before
// every other call, as a slow pipe and a signal would have it.
int g_calls = 0;
// The counter goes up before it is tested, so calls 1, 3, 5 fail with EINTR and calls 2, 4, 6
// write. The 21 bytes of the test below thus need seven writes of three bytes, each after one
// interruption.
ssize_t short_interrupted_write(int fd, const void* bytes, std::size_t length) {
  if (++g_calls % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  return ::write(fd, bytes, length < 3 ? length : 3);
}

TEST(WriteAll, GoesOnAfterPartialWritesAndInterruptions) {
  ScratchDir dir;
  const int fd = ::open("F", O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // The table of calls is shared by the whole process, so it is put back right after the one call
  // under test; the result waits in `written` until then.
  system_calls().write = short_interrupted_write;
  const bool written = write_all(fd, "a whole line of text\n");
  system_calls() = operating_system_calls();
  ::close(fd);
  EXPECT_TRUE(written);
  EXPECT_EQ(dir.read("F"), "a whole line of text\n");
}

TEST(WriteAll, AFailedWriteIsReportedWithItsError) {
  ScratchDir dir;
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  // Cleared first, so that the ENOSPC found below can only have been set by the failed write;
  // /dev/full refuses every write with that error.
  errno = 0;
  EXPECT_FALSE(write_all(fd, "x"));
  EXPECT_EQ(errno, ENOSPC);
  ::close(fd);
}

TEST(ReplaceFiles, FlushesEachFileThenRenamesInOrderThenSyncsTheFolderOnce) {
  ScratchDir dir;
  // Only B stands beforehand. A flushed replacement is expected to rename over it just as it does
  // for the new names A and C, with no exchange.
  dir.write("B", "old B");
  RecordedCalls calls;
  const WriteOutcome out = replace_files({{"A", "a", 0644}, {"B", "b", 0644}, {"C", "c", 0644}}, Durability::flushed);
  ASSERT_TRUE(out.ok()) << out.reason();
  // All three files are written and flushed before the first rename, so a full disk is met while
  // every old file still stands. One folder sync at the end covers the three renames, as they
  // share a folder.
  EXPECT_EQ(calls.events(), (Events{"write A", "flush A", "write B", "flush B", "write C", "flush C", "rename A",
                                    "rename B", "rename C", "sync ."}));
  EXPECT_EQ(dir.read("B"), "b");
}

TEST(ReplaceFiles, AnUnflushedReplacementOnlyWritesAndRenames) {
  ScratchDir dir;
  RecordedCalls calls;
  // No page stands here, so the name is free and a plain rename is expected; the next test covers
  // a page that does stand.
  ASSERT_TRUE(replace_file({"P.html", "page", 0644}, Durability::unflushed).ok());
  EXPECT_EQ(calls.events(), (Events{"write P.html", "rename P.html"}));
  EXPECT_EQ(dir.read("P.html"), "page");
}

// An unflushed file replacing one that stands swaps names with it, so the
// name always holds one of the two; where the file system cannot swap, or
// the name is free, it is renamed. A swap refused for another reason is a
// failed rename that leaves the old file.
TEST(ReplaceFiles, AnUnflushedFileSwapsNamesWithTheOldOneOrIsRenamed) {
  struct Case {
    const char* what;
    bool old_page;
    int swap_error;  // 0: the swap succeeds
    Events events;
    bool ok;
    const char* page_after;
  };
  const Case cases[] = {
      {"an old page", true, 0, {"write P.html", "exchange P.html"}, true, "page"},
      {"no old page", false, 0, {"write P.html", "rename P.html"}, true, "page"},
      {"no swaps (EINVAL)", true, EINVAL, {"write P.html", "exchange P.html failed", "rename P.html"}, true, "page"},
      {"no swaps (ENOSYS)", true, ENOSYS, {"write P.html", "exchange P.html failed", "rename P.html"}, true, "page"},
      {"no swaps (EOPNOTSUPP)", true, EOPNOTSUPP, {"write P.html", "exchange P.html failed", "rename P.html"}, true,
       "page"},
      {"swap refused", true, EACCES, {"write P.html", "exchange P.html failed"}, false, "old"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    if (c.old_page) dir.write("P.html", "old");
    RecordedCalls calls;
    // The failure is tied to the event's name, and a call failed this way is recorded with "
    // failed" after it.
    if (c.swap_error != 0) calls.fail("exchange P.html", c.swap_error);
    const WriteOutcome out = replace_file({"P.html", "page", 0644}, Durability::unflushed);
    EXPECT_EQ(out.ok(), c.ok) << c.what;
    if (!c.ok) {
      // There is no step of its own for a swap: a refused one is reported as a failed rename, with
      // the swap's error.
      EXPECT_EQ(out.failed, WriteStep::rename) << c.what;
      EXPECT_EQ(out.error, c.swap_error) << c.what;
    }
    EXPECT_EQ(calls.events(), c.events) << c.what;
    EXPECT_EQ(dir.read("P.html"), c.page_after) << c.what;
    // After a swap the old page bears the temporary name, so a count of one shows that it was
    // removed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << c.what << ": a file left over";
  }
}

// One call made to fail while A and B are both replaced, and what must be reported and found
// afterwards.
struct FailCase {
  const char* event;
  WriteStep step;
  const char* path;
  std::set<std::string> left;  // the folder afterwards
  const char* a;               // A's content afterwards
};

TEST(ReplaceFiles, AFailedStepIsNamedWithItsErrorAndLeavesNoTemporary) {
  // What is left depends on how far the run came. A failure in writing or flushing comes before
  // any rename, so both old files stand. At "rename B" A is already new, so the pair is not
  // replaced as one. At "sync ." both are new and the outcome is still a failure, reported under
  // the first file's path, A.
  for (const FailCase& c :
       {FailCase{"write B", WriteStep::write, "B", {"A", "B"}, "old A"},
        FailCase{"flush A", WriteStep::flush, "A", {"A", "B"}, "old A"},
        FailCase{"flush B", WriteStep::flush, "B", {"A", "B"}, "old A"},
        FailCase{"rename B", WriteStep::rename, "B", {"A", "B"}, "a"},
        FailCase{"sync .", WriteStep::folder_sync, "A", {"A", "B"}, "a"}}) {
    ScratchDir dir;
    dir.write("A", "old A");
    dir.write("B", "old B");
    RecordedCalls calls;
    calls.fail(c.event, ENOSPC);
    const WriteOutcome out = replace_files({{"A", "a", 0644}, {"B", "b", 0644}}, Durability::flushed);
    EXPECT_EQ(out.failed, c.step) << c.event;
    EXPECT_EQ(out.path, c.path) << c.event;
    EXPECT_EQ(out.error, ENOSPC) << c.event;
    EXPECT_EQ(out.reason(), "No space left on device") << c.event;
    EXPECT_EQ(folder_names(dir), c.left) << c.event;
    EXPECT_EQ(dir.read("A"), c.a) << c.event;
    // B is replaced only when everything up to the folder sync went through.
    EXPECT_EQ(dir.read("B"), c.step == WriteStep::folder_sync ? "b" : "old B") << c.event;
  }
}

TEST(ReplaceFiles, TheNewFileTakesExactlyTheModeAskedFor) {
  ScratchDir dir;
  // This umask would cut 0640 down to 0600 if the mode were only handed to open. It holds for the
  // whole process, so it is restored before an assertion can leave the test.
  const mode_t previous = ::umask(077);
  const WriteOutcome out = replace_file({"F", "x", 0640}, Durability::flushed);
  ::umask(previous);
  ASSERT_TRUE(out.ok());
  struct stat st {};
  ASSERT_EQ(::stat("F", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ReplacementMode, KeepsTheOldPermissionsAndAddsWhatIsAskedFor) {
  ScratchDir dir;
  dir.write("F", "x");
  // Set-user-ID and no permissions at all, so the 0600 expected below comes entirely from the mode
  // asked for.
  ASSERT_EQ(::chmod("F", 04000), 0);
  const mode_t previous = ::umask(0466);
  EXPECT_EQ(replacement_mode("F", 0600), 0600u) << "no set-id bit travels; owner read and write are added";
  EXPECT_EQ(replacement_mode("NEW", 0600), 0600u) << "0666 less a umask of 0466 is 0200";
  EXPECT_EQ(replacement_mode("NEW", 0), 0200u);
  ::umask(previous);
  ASSERT_EQ(::chmod("F", 0754), 0);
  // 0754 already contains 0600, so nothing is added and the group and other bits stay.
  EXPECT_EQ(replacement_mode("F", 0600), 0754u);
}

TEST(FolderLock, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  ScratchDir dir;
  {
    const FolderLock first = FolderLock::take_current_folder();
    ASSERT_EQ(first.state(), LockState::held);
    // The refusal holds even within one process, where a lock owned by the process, such as an
    // fcntl record lock, would be granted again.
    EXPECT_EQ(FolderLock::take_current_folder().state(), LockState::busy);
    // Another process meets the same refusal.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // _exit ends the child without destructors or the test framework's own ending; the exit status
    // alone carries its answer.
    if (pid == 0) ::_exit(FolderLock::take_current_folder().state() == LockState::busy ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(FolderLock::take_current_folder().state(), LockState::held);
  EXPECT_EQ(folder_names(dir), std::set<std::string>{}) << "the lock creates no file";
}

TEST(FolderLock, AFolderThisUserCannotReadLeavesTheRunUnlocked) {
  ScratchDir dir;
  // Anyone may pass through the folder but none may read it, so it cannot be
  // opened to be locked.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
  // An empty optional means the check could not be run as such a user, which is kept apart from a
  // wrong lock state.
  const auto unlocked =
      testing::as_unprivileged_user([] { return FolderLock::take_current_folder().state() == LockState::unlocked; });
  ASSERT_TRUE(unlocked.has_value()) << "cannot run as a user without privileges here";
  EXPECT_TRUE(*unlocked);
}

TEST(StandardDescriptors, AClosedOneIsOpenedOnDevNull) {
  // The descriptors are closed in a child, so the test process keeps its own input and error
  // output.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(0);
    ::close(2);
    if (!open_standard_descriptors()) ::_exit(1);
    // A number above 2 therefore proves that 0, 1 and 2 are all taken.
    const int next = ::open("/dev/zero", O_RDONLY);  // takes the lowest free number
    struct stat err {}, null {};
    // Descriptor 2 is compared with /dev/null by device number; descriptor 0 is only checked to be
    // open.
    const bool on_null = ::fstat(2, &err) == 0 && ::stat("/dev/null", &null) == 0 && err.st_rdev == null.st_rdev &&
                         S_ISCHR(err.st_mode) && ::fcntl(0, F_GETFD) >= 0;
    ::_exit(next > 2 && on_null ? 0 : 2);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The raw wait status is printed: 256 stands for the child's exit 1, 512 for its exit 2.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace qv::files
