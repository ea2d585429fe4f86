// A client code whose names file is there in any form asks before the run
// replaces it: existence is any entry at the name, not whether it can be read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "clientfiles/dos_text.h"
#include "support/program_run.h"
#include "support/recorded_calls.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace qv::clientfiles {
namespace {

using testing::ScratchDir;

TEST(NameExists, AnyEntryAtTheNameCounts) {
  ScratchDir dir;
  dir.write("FILE", "x");
  std::filesystem::create_directory(dir.path() / "FOLDER");
  ASSERT_EQ(::mkfifo("FIFO", 0600), 0);
  std::filesystem::create_symlink("NOWHERE", dir.path() / "DANGLING");
  std::filesystem::create_symlink("FOLDER", dir.path() / "TO_FOLDER");
  for (const char* name : {"FILE", "FOLDER", "FIFO", "DANGLING", "TO_FOLDER"}) EXPECT_TRUE(name_exists(name)) << name;
  EXPECT_FALSE(name_exists("MISSING"));
  EXPECT_FALSE(name_exists("FILE/INSIDE"));
}

// A name that cannot be looked at (a failing disk) may hold the client's
// file: it is not taken for an empty name, which a run would fill unasked.
TEST(NameExists, ANameThatCannotBeLookedAtMayHoldAFile) {
  ScratchDir dir;
  testing::RecordedCalls calls;
  calls.fail("lstat MISSING", EIO);
  EXPECT_TRUE(name_exists("MISSING"));
}

// The folder and a names file this user may not read, as another user's
// files would stand for a user without privileges.
void unreadable_names_file(const ScratchDir& dir) {
  dir.write("AB  1", "AB   FILE \r\nSECRT||||||||||1|");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  std::filesystem::permissions(dir.path() / "AB  1", std::filesystem::perms::none);
}

TEST(NameExists, AFileThisUserCannotReadExists) {
  ScratchDir dir;
  unreadable_names_file(dir);
  const auto answer = testing::as_unprivileged_user([] { return name_exists("AB  1") && !read_regular_file("AB  1").ok(); });
  if (!answer) GTEST_SKIP() << "cannot run as a user without privileges here";
  EXPECT_TRUE(*answer);
}

TEST(NameExists, AnUnreadableNamesFileIsNotReplacedUnasked) {
  ScratchDir dir;
  unreadable_names_file(dir);
  const auto asked = testing::as_unprivileged_user([] {
    testing::ProgramRun r;
    r.keys.type("AB").enter();
    r.run();
    return r.find("FILE EXISTS - P)ROCEED or R)E-START ?") >= 0;
  });
  if (!asked) GTEST_SKIP() << "cannot run as a user without privileges here";
  EXPECT_TRUE(*asked);
}

// P at the question: the file stands there but cannot be read, so the run
// says so and ends instead of starting blank and replacing the client's
// files.
TEST(NameExists, AnUnreadableNamesFileEndsTheRunAfterPWithItsReason) {
  ScratchDir dir;
  unreadable_names_file(dir);
  const auto ended = testing::as_unprivileged_user([] {
    testing::ProgramRun r;
    r.keys.type("AB").enter().type("p").type(" ");
    r.run();
    const int told = r.find("AB  1 COULD NOT BE READ: Permission denied");
    return told >= 0 && r.line(told, 8).substr(4, 42) == "AB  1 COULD NOT BE READ: Permission denied" &&
           r.find("NUMBER OF INVESTMENTS ?") < 0 && r.status == 3;
  });
  if (!ended) GTEST_SKIP() << "cannot run as a user without privileges here";
  EXPECT_TRUE(*ended);
  std::filesystem::permissions(dir.path() / "AB  1", std::filesystem::perms::owner_read);
  EXPECT_EQ(dir.read("AB  1"), "AB   FILE \r\nSECRT||||||||||1|");
}

// A folder or a FIFO in the place of the names file: asked about, and on
// P the run goes on with no defaults, the entry neither read nor waited on.
TEST(NameExists, AFolderOrAFifoAtTheNamesFileIsAskedAboutAndNotRead) {
  for (const bool fifo : {false, true}) {
    ScratchDir dir;
    if (fifo) {
      ASSERT_EQ(::mkfifo("AB  1", 0600), 0);
    } else {
      std::filesystem::create_directory(dir.path() / "AB  1");
    }
    testing::ProgramRun r;
    r.keys.type("AB").enter().type("p");
    r.run();
    EXPECT_GE(r.find("FILE EXISTS - P)ROCEED or R)E-START ?"), 0) << (fifo ? "fifo" : "folder");
    const int count = r.find("NUMBER OF INVESTMENTS ? ");
    ASSERT_GE(count, 0) << (fifo ? "fifo" : "folder");
    EXPECT_EQ(r.line(count, 6).substr(24, 2), "  ") << "no stored count";
  }
}

}  // namespace
}  // namespace qv::clientfiles
