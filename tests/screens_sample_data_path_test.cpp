// Where the screen for a missing DATAZ says a sample is: the installed copy
// beside the program, else the source tree's, else nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/sample_data_path.h"
#include "support/scratch_dir.h"

namespace qv::screens {
namespace {

namespace fs = std::filesystem;

TEST(SampleDataPath, TheInstalledCopyBesideTheProgramComesFirst) {
  testing::ScratchDir dir;
  const fs::path prefix = dir.path() / "opt";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "quorvant");
  dir.write("source-DATAZ", "6|\r\n");
  const fs::path source_copy = dir.path() / "source-DATAZ";
  // The program file is never created: the lookup works from its path alone.
  const fs::path program = prefix / "bin" / "quorvant";

  EXPECT_EQ(sample_data_path(program, source_copy), source_copy.string()) << "nothing installed yet";
  dir.write("opt/share/quorvant/DATAZ", "6|\r\n");
  EXPECT_EQ(sample_data_path(program, source_copy), (prefix / "share" / "quorvant" / "DATAZ").string())
      << "named without the bin/.. detour";

  // With both copies gone the answer is empty, and a folder put in the installed copy's place must
  // not change that.
  fs::remove(source_copy);
  fs::remove(prefix / "share" / "quorvant" / "DATAZ");
  EXPECT_EQ(sample_data_path(program, source_copy), "");
  fs::create_directory(prefix / "share" / "quorvant" / "DATAZ");
  EXPECT_EQ(sample_data_path(program, source_copy), "") << "a folder is no sample";
  EXPECT_EQ(sample_data_path("", ""), "");
}

TEST(SampleDataPath, TheRunningTestsFindTheirSourceTreesCopy) {
  // Without arguments the lookup uses the running program's own place; the tests have no installed
  // copy beside them, so the source tree's is found.
  EXPECT_EQ(sample_data_path(), (testing::source_dir() / "data" / "DATAZ").string());
}

TEST(SampleLines, APathTooLongForTheRowGoesOnAtTheNext) {
  EXPECT_TRUE(sample_lines("", 59).empty());
  EXPECT_EQ(sample_lines("/usr/share/quorvant/DATAZ", 59),
            std::vector<std::string>{"A SAMPLE IS IN /usr/share/quorvant/DATAZ"});
  const std::string deep = "/" + std::string(50, 'a') + "/DATAZ";  // 57 characters
  // The 15 characters of "A SAMPLE IS IN " and the 57 of the path make 72: 59 on the first line
  // and 13 on the second. The cut adds and drops nothing, so the joined pieces give the full text.
  const std::vector<std::string> lines = sample_lines(deep, 59);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 59u);
  EXPECT_EQ(lines[0] + lines[1], "A SAMPLE IS IN " + deep);
}

}  // namespace
}  // namespace qv::screens
