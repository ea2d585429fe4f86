// The lines F1 adds at a name field: the return data's names in columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/name_help.h"

namespace qv::screens {
namespace {

// Checks how name_help_lines lays out names for a given width and number of lines: a heading, then
// rows of names in columns. The helper makes numbered names padded to five characters, so a name's
// place in a row can be worked out. The cases cover a full fit, too many names, very little room
// and no names.
std::vector<std::string> names(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "N%-4d", i);
    out.push_back(name);
  }
  return out;
}

TEST(NameHelp, NamesStandInColumnsOfSevenUnderAHeading) {
  // 58 characters hold 8 names of 5 with two blanks between.
  const std::vector<std::string> lines = name_help_lines(names(10), 58, 9);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Names in DATAZ:");
  EXPECT_EQ(lines[1], "N1     N2     N3     N4     N5     N6     N7     N8   ");
  EXPECT_EQ(lines[2], "N9     N10  ");
}

TEST(NameHelp, AsManyAsFitAndTheHeadingSaysHowMany) {
  const std::vector<std::string> lines = name_help_lines(names(70), 58, 9);
  // The heading takes one of the 9 lines, leaving 8 rows of 8 names: 64 of the 70.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Names in DATAZ, 64 of 70:");
  EXPECT_EQ(lines[8].substr(0, 5), "N57  ");
  // Each column is 7 wide, so the eighth name starts at index 49.
  EXPECT_EQ(lines[8].substr(49, 5), "N64  ");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 58u) << line;
}

TEST(NameHelp, NarrowRoomStillShowsOneNameALine) {
  // Five characters cut the heading to "Names", and three lines leave room for two names.
  const std::vector<std::string> lines = name_help_lines(names(3), 5, 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Names");
  EXPECT_EQ(lines[1], "N1   ");
  EXPECT_EQ(lines[2], "N2   ");
  EXPECT_TRUE(name_help_lines(names(3), 58, 0).empty());
}

TEST(NameHelp, NoNameSaysSo) {
  const std::vector<std::string> lines = name_help_lines({}, 58, 9);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "DATAZ holds no name a field can take.");
}

}  // namespace
}  // namespace qv::screens
