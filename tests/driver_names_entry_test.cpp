// The names of a run, typed in process on the sample data: a name chosen
// twice is refused in a plan but not in a statistics run, and F1 says what
// Enter does in a name field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen/key.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

namespace qv::testing {
namespace {

constexpr const char* kAlreadyChosen = "ALREADY CHOSEN - PLEASE RE-ENTER";

class NamesEntry : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ"); }
  ScratchDir dir_;
};

TEST_F(NamesEntry, ANameChosenTwiceInAPlanIsRefusedAtItsField) {
  ProgramRun r;
  // SMALL for the second investment too, then smal (upper-cased, the same
  // series), then GOVT; then the plan goes on.
  r.keys.type("AB\r3\rSMALLSMALLsmallGOVT\rCORP\rn");
  r.keys.type("   ").type(" ").type(" ");  // the statistics screens, the efficient sets, the portfolios
  r.keys.type("\r\r ").type("\r\r\r\rn ");  // no mix, one model of blanks
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.keys.pending(), 0u);
  const int refused = r.find(kAlreadyChosen);
  ASSERT_GE(refused, 0);
  EXPECT_EQ(r.line(refused, 24), (std::string(9, ' ') + kAlreadyChosen).append(80 - 9 - 32, ' '));
  EXPECT_EQ(r.line(refused, 10), std::string(80, ' ')) << "the second field is asked again, empty";
  EXPECT_GE(r.find(kAlreadyChosen, refused + 1), 0) << "lower case names the same series";
  const int table = r.find("AVG. RETURN");
  ASSERT_GE(table, 0);
  EXPECT_EQ(r.line(table, 9).substr(4, 5), "SMALL");
  EXPECT_EQ(r.line(table, 10).substr(4, 5), "GOVT ");
  EXPECT_GE(r.find("OPTIMUM PORTFOLIOS"), 0);
}

TEST_F(NamesEntry, AStatisticsRunMayShowTheSameSeriesTwice) {
  ProgramRun r;
  r.keys.type("STAT2\rSMALLSMALLn   ");
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.keys.pending(), 0u);
  EXPECT_LT(r.find(kAlreadyChosen), 0);
  const int table = r.find("AVG. RETURN");
  ASSERT_GE(table, 0);
  EXPECT_EQ(r.line(table, 9).substr(4, 5), "SMALL");
  EXPECT_EQ(r.line(table, 10).substr(4, 5), "SMALL");
}

TEST_F(NamesEntry, F1SaysThatEnterKeepsTheNameShownAndAnEmptyFieldNeedsOne) {
  ProgramRun r;
  r.keys.type("AB\r2\r").key(screen::Key::sp(screen::scan::f1)).type("q");
  r.run();  // the script ends at the first name field
  const int help = r.find("Names in DATAZ:");
  ASSERT_GE(help, 0);
  EXPECT_NE(testing::screen_text(r.at(help)).find("|  Enter alone keeps the name shown; type one where none is. |"),
            std::string::npos)
      << testing::screen_text(r.at(help));
}

}  // namespace
}  // namespace qv::testing
