// A whole run on return data holding a figure far beyond any real return:
// no screen shows a number that runs across its row, the client files hold
// "N/A" for the statistics without a value, and the plan ends saying why.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

namespace qv::testing {
namespace {

TEST(LargeFigures, AReturnOf1e30PercentShowsNotAvailableAndEndsThePlanWithItsReason) {
  ScratchDir dir;
  std::string data = fixture("DATAZ_plan");
  data.replace(0, 1, "10");  // one record more
  data += "HUGE |1e30|1|1|1|1|1|1|1|1|1|1|\r\n";
  dir.write("DATAZ", data);
  ProgramRun r;
  r.keys.type("AB\r2\rECHO\rHUGE\rn");
  r.keys.type("   ");  // the three statistics screens
  r.keys.type(" ");    // the plan's closing message
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.keys.pending(), 0u);

  const int table = r.find("AVG. RETURN");
  ASSERT_GE(table, 0);
  EXPECT_EQ(r.line(table, 10).substr(4, 5), "HUGE ");
  EXPECT_EQ(r.line(table, 10).substr(14, 8), "     N/A") << "the mean return, in percent";
  EXPECT_EQ(r.line(table, 10).substr(29, 8), "     N/A") << "the deviation";

  // Nowhere a figure of more than twelve characters, an "inf" or a "nan".
  const std::regex long_number("[0-9.]{13,}");
  const std::regex no_number("\\b(inf|nan)\\b", std::regex::icase);
  for (const auto& shown : r.keys.snapshots) {
    const std::string text = testing::screen_text(shown);
    EXPECT_FALSE(std::regex_search(text, long_number)) << text;
    EXPECT_FALSE(std::regex_search(text, no_number)) << text;
  }
  EXPECT_FALSE(std::regex_search(dir.read("alocdump"), long_number));

  // The deviation had no value: so it was written, and so it was read back.
  const std::string deviations = dir.read("AB  3");
  EXPECT_NE(deviations.find("|N/A|"), std::string::npos) << deviations;
  const int ended = r.find("NO OPTIMUM PORTFOLIOS CAN BE FORMED");
  ASSERT_GE(ended, 0);
  EXPECT_NE(testing::screen_text(r.at(ended)).find("THE RETURNS HOLD FIGURES TOO LARGE TO USE"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
