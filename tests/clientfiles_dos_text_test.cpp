// DOS text: splitting into lines, reading files, and the atomic replacement.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clientfiles/dos_text.h"
#include "support/scratch_dir.h"

namespace qv::clientfiles {
namespace {

using testing::ScratchDir;

// Checks DOS text on its way from bytes to lines and back to disk. A table drives the splitter on
// strings in memory, and the other tests work on real files. Each of those makes its ScratchDir
// first, because the relative names that follow must resolve inside it. The write tests compare
// contents, entry counts and inode numbers, which together show whether a file was replaced, left
// alone or left beside a stray temporary.
struct SplitCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  std::string bytes;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }

class SplitDosTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDosTextTest, DropsCarriageReturnsAndStopsAtCtrlZ) {
  EXPECT_EQ(split_dos_text(GetParam().bytes), GetParam().lines);
}

// A line end closes a line and does not open another, so "H\r\n" gives one line, while a last line
// without an end still counts. In the Ctrl-Z case the literal is broken in two because "\x1AB"
// would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitDosTextTest,
    ::testing::Values(SplitCase{"crlf", "H\r\nA|B|", {"H", "A|B|"}}, SplitCase{"lf", "H\nA|B|", {"H", "A|B|"}},
                      SplitCase{"ctrl_z", "H\r\nA|\x1A" "B|\r\nC", {"H", "A|"}},
                      SplitCase{"ctrl_z_first", "\x1AH\r\n", {}}, SplitCase{"empty", "", {}},
                      SplitCase{"header_only", "H\r\n", {"H"}}, SplitCase{"empty_record", "H\r\n\r\n", {"H", ""}},
                      SplitCase{"bare_cr_inside", "A\rB\n", {"AB"}}, SplitCase{"cr_alone", "\r", {""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadDosLines, ReadsALongFileWholeAndStopsAtCtrlZ) {
  ScratchDir dir;
  const std::string long_line(10000, 'x');
  // Ctrl-Z stands at offset 10003, after "H\r\n" and the long line; none of the 10000 bytes behind
  // it may show up.
  dir.write("F", "H\r\n" + long_line + "\x1A" + std::string(10000, 'y'));
  const auto lines = read_dos_lines("F");
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"H", long_line}));
}

// POSIX lets a folder be opened read-only, so a successful open alone does not prove that there is
// a file to read.
TEST(ReadDosLines, GivesNoValueForAMissingFileOrAFolder) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "D");
  EXPECT_FALSE(read_dos_lines("MISSING").has_value());
  EXPECT_FALSE(read_dos_lines("D").has_value());
}

TEST(ReadRegularFile, TellsWhatKeptAFileFromBeingRead) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "D");
  ASSERT_EQ(::mkfifo("FIFO", 0600), 0);  // would block a plain open for reading
  // This device never reaches an end of file, so it has to be refused by the type of the link's
  // target, before any attempt to read it whole.
  std::filesystem::create_symlink("/dev/zero", dir.path() / "ZERO");
  dir.write("BIG", "");
  // Growing the empty file sets its size without writing the data. BIG is one byte over the limit
  // and EDGE exactly on it, which makes the limit itself a permitted size.
  std::filesystem::resize_file(dir.path() / "BIG", kMaxReadSize + 1);
  dir.write("EDGE", "");
  std::filesystem::resize_file(dir.path() / "EDGE", kMaxReadSize);
  // The link may be made before its target, but F must exist by the time the loop reads LINK.
  std::filesystem::create_symlink("F", dir.path() / "LINK");
  dir.write("F", "a\r\nb");
  struct Case {
    const char* name;
    ReadFailure failure;
  };
  for (const Case& c : {Case{"MISSING", ReadFailure::cannot_open}, Case{"D", ReadFailure::not_regular},
                        Case{"FIFO", ReadFailure::not_regular}, Case{"ZERO", ReadFailure::not_regular},
                        Case{"BIG", ReadFailure::too_large}, Case{"EDGE", ReadFailure::none},
                        Case{"LINK", ReadFailure::none}, Case{"F", ReadFailure::none}}) {
    const FileRead read = read_regular_file(c.name);
    EXPECT_EQ(read.failure, c.failure) << c.name;
    if (!read.ok()) {
      EXPECT_TRUE(read.bytes.empty()) << c.name;
      EXPECT_FALSE(read_dos_lines(c.name).has_value()) << c.name;
    }
  }
  EXPECT_EQ(read_regular_file("F").bytes, "a\r\nb");
  EXPECT_EQ(read_regular_file("EDGE").bytes.size(), static_cast<std::size_t>(kMaxReadSize));
}

TEST(WriteDosTextAtomically, ReplacesTheFileWithCrLfLineEnds) {
  ScratchDir dir;
  // These 27 bytes outlast the 16 written next, so overwriting without truncation would leave a
  // visible tail.
  dir.write("F", "an older and longer content");
  ASSERT_TRUE(write_dos_texts_atomically({{"F", "AB   FILE \nA|B|"}}).ok());
  EXPECT_EQ(dir.read("F"), "AB   FILE \r\nA|B|");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST(WriteDosTextAtomically, FailsForANameInAMissingFolder) {
  ScratchDir dir;
  EXPECT_FALSE(write_dos_texts_atomically({{"NOFOLDER/F", "x"}}).ok());
  EXPECT_FALSE(dir.exists("NOFOLDER"));
}

int entries_in(const ScratchDir& dir) {
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  return entries;
}

// Gives 0 when the name cannot be looked up. A changed number for the same name means that another
// file has taken its place.
ino_t inode_of(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 ? st.st_ino : 0;
}

TEST(WriteDosTextsAtomically, WritesTheSetAndLeavesAFileWithTheSameBytesAlone) {
  ScratchDir dir;
  dir.write("B", "same\r\n");
  dir.write("C", "older");
  // The old C keeps its inode until the rename, so a replacement prepared beside it cannot be
  // given the same number.
  const ino_t b_before = inode_of("B"), c_before = inode_of("C");
  // B is unchanged only after conversion: "same\n" becomes "same\r\n", the bytes already on disk.
  EXPECT_TRUE(write_dos_texts_atomically({{"A", "new\n"}, {"B", "same\n"}, {"C", "newer\n"}}).ok());
  EXPECT_EQ(dir.read("A"), "new\r\n");
  EXPECT_EQ(dir.read("C"), "newer\r\n");
  EXPECT_EQ(inode_of("B"), b_before) << "an unchanged file is not replaced";
  EXPECT_NE(inode_of("C"), c_before) << "a changed file is replaced by a new one";
  EXPECT_EQ(entries_in(dir), 3);
  // Nothing changes at all the second time: no file is replaced.
  const ino_t a_after = inode_of("A");
  EXPECT_TRUE(write_dos_texts_atomically({{"A", "new\n"}, {"B", "same\n"}}).ok());
  EXPECT_EQ(inode_of("A"), a_after);
}

TEST(WriteDosTextsAtomically, NamesTheFirstFileThatCouldNotTakeItsPlace) {
  ScratchDir dir;
  dir.write("A", "old A");
  std::filesystem::create_directory(dir.path() / "C");  // no file can replace a folder
  dir.write("D", "old D");
  // The set is not all-or-nothing once renaming begins: A and B are already new when C fails, and
  // D is never reached.
  EXPECT_EQ(write_dos_texts_atomically({{"A", "a\n"}, {"B", "b\n"}, {"C", "c\n"}, {"D", "d\n"}}).path, "C");
  EXPECT_EQ(dir.read("A"), "a\r\n");
  EXPECT_EQ(dir.read("B"), "b\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "C"));
  EXPECT_EQ(dir.read("D"), "old D") << "the files after the failure stand untouched";
  EXPECT_EQ(entries_in(dir), 4) << "no temporary file is left";
}

TEST(WriteDosTextsAtomically, AFileThatCannotBeStartedStopsTheSetBeforeAnyRename) {
  ScratchDir dir;
  dir.write("A", "old A");
  // A comes first in the set yet stays old, since every temporary has to be written before the
  // first rename.
  EXPECT_EQ(write_dos_texts_atomically({{"A", "a\n"}, {"NOFOLDER/B", "b\n"}}).path, "NOFOLDER/B");
  EXPECT_EQ(dir.read("A"), "old A") << "nothing of the set took its place";
  EXPECT_EQ(entries_in(dir), 1);
}

}  // namespace
}  // namespace qv::clientfiles
