// An imported DATAZ in use: a broker-style CSV (semicolons, decimal commas,
// dates newest first, the market index under its own header) imported by
// the real binary, then a statistics run of the program on it in a real
// terminal (tmux at 80 x 25), whose table shows the figures worked out by
// hand from the CSV.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/command_run.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

// Years 2001 to 2010, newest first. The index returns +10 and -10 percent by
// turns (from +10 in 2001), ALPHA twice the index, BETA minus half of it;
// bills return the year's number in percent (1 in 2001 to 10 in 2010).
std::string broker_csv() {
  std::string csv = "Date;Index;TBL;Alpha;Beta\r\n";
  for (int k = 10; k >= 1; --k) {
    const bool up = k % 2 == 1;
    csv += std::to_string(2000 + k) + "-12-31;" + (up ? "10" : "-10") + ";" + std::to_string(k) + ",0;" +
           (up ? "20" : "-20") + ";" + (up ? "-5,0%" : "5,0%") + "\r\n";
  }
  return csv;
}

TEST(EndToEndImport, AStatisticsRunShowsTheImportedSeries) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir;
  dir.write("broker.csv", broker_csv());
  const CommandRun import = run_command({"--import", "broker.csv", "--market", "index"});
  ASSERT_EQ(import.status, 0) << import.err;
  ASSERT_EQ(dir.read("DATAZ").substr(0, 44), "4|IMPORTED FROM broker.csv, 2001-12-31 TO 20");

  TmuxSession s(dir.path());
  ASSERT_TRUE(s.wait_for("CLIENT FILE CODE")) << s.capture();
  s.type("STAT");
  ASSERT_TRUE(s.wait_for("NUMBER OF INVESTMENTS ?")) << s.capture();
  s.type("2");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("NAME OF INVESTMENT")) << s.capture();
  s.type("ALPHA");
  s.type("BETA");
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("Any changes (y/n)?")) << s.capture();
  s.type("n");
  ASSERT_TRUE(s.wait_for("PRESS RETURN TO CONTINUE")) << s.capture();

  // By hand: every mean but the bills' is 0; the index's deviations are
  // +-10, so its standard deviation is sqrt(10 * 100 / 9) = 10.54; ALPHA's
  // is twice that, 21.08, with a beta of 2; BETA's is half, 5.27, with a
  // beta of -0.5. The bills: mean 5.5, standard deviation sqrt(82.5 / 9) = 3.03.
  struct Row {
    int line;
    const char* name;
    const char* mean;
    const char* deviation;
    const char* beta;
  };
  for (const Row& row : {Row{9, "ALPHA", "    0.00", "   21.08", "    2.00"},
                         Row{10, "BETA ", "    0.00", "    5.27", "   -0.50"},
                         Row{22, "S&P", "    0.00", "   10.54", "    1.00"},
                         Row{23, "TBL", "    5.50", "    3.03", "    0.00"}}) {
    std::string text = s.line(row.line);
    text.resize(80, ' ');
    EXPECT_EQ(text.substr(4, std::string(row.name).size()), row.name) << text;
    EXPECT_EQ(text.substr(14, 8), row.mean) << text;
    EXPECT_EQ(text.substr(29, 8), row.deviation) << text;
    EXPECT_EQ(text.substr(44, 8), row.beta) << text;
  }

  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("COVARIANCE MATRIX")) << s.capture();
  s.send_keys({"Enter"});
  ASSERT_TRUE(s.wait_for("CORRELATION MATRIX")) << s.capture();
  ASSERT_TRUE(s.wait_for("PRESS RETURN TO END STAT PROGRAM")) << s.capture();
  s.send_keys({"Enter"});
  EXPECT_EQ(s.wait_exit(), 0) << s.capture();
}

}  // namespace
}  // namespace qv::testing
