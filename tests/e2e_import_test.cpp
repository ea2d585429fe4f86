// An imported DATAZ in use: a broker-style CSV (semicolons, decimal commas,
// dates newest first, the market index under its own header) imported by
// the real binary, then a statistics run of the program on it in a real
// terminal (tmux at 80 x 25), whose table shows the figures worked out by
// hand from the CSV; and a full run's page that names the funds by their
// headers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/command_run.h"
#include "support/piped_run.h"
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

// Funds under their own names, the market and the bills under theirs.
std::string funds_csv() {
  std::string csv = "Year,DAX TR,3M Bill,Growth Fund,Value Fund,Income Fund\n";
  const char* rows[] = {"2001,-19.8,4.1,-25.2,-3.1,6.2", "2002,-43.9,3.3,-40.1,-12.4,8.8",
                        "2003,37.1,2.3,45.3,28.9,2.1",   "2004,7.3,2.1,9.8,12.2,4.3",
                        "2005,27.1,2.2,31.5,15.6,5.9",   "2006,22.0,3.1,19.4,21.7,0.4",
                        "2007,22.3,4.3,25.1,7.7,-0.7",   "2008,-40.4,4.6,-47.6,-32.2,9.6",
                        "2009,23.9,1.2,33.8,19.3,7.1",   "2010,16.1,0.8,22.4,11.9,6.4"};
  for (const char* row : rows) csv += std::string(row) + "\n";
  return csv;
}

// The import keeps the headers beside DATAZ; the run's page names each
// series by its header beside its short name, while the screens, the
// client files and the CSV files keep the short names. A DATAZ.names of
// another DATAZ says nothing.
TEST(EndToEndImport, ThePageNamesEachSeriesByItsHeaderAndNothingElseDoes) {
  ScratchDir dir;
  dir.write("funds.csv", funds_csv());
  const CommandRun import = run_command({"--import", "funds.csv", "--market", "DAX TR", "--bills", "3M Bill"});
  ASSERT_EQ(import.status, 0) << import.err;
  ASSERT_EQ(dir.read("DATAZ.names"), "\"S&P  \",DAX TR\r\n\"TBL  \",3M Bill\r\nGROWT,Growth Fund\r\n"
                                    "VALUE,Value Fund\r\nINCOM,Income Fund\r\n");
  const std::string keys = "AB\r3\rGROWTVALUEINCOMn    \r\r\r\r\r\r12\r5\rn ";
  const PipedRun run = run_piped(dir, keys, "true");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = dir.read("AB.html");
  for (const char* heading : {"GROWT &#183; Growth Fund", "VALUE &#183; Value Fund", "S&amp;P &#183; DAX TR",
                              "TBL &#183; 3M Bill"})
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  for (const char* name : {"alocdump", "AB  1", "AB  2", "AB  3", "AB  4", "AB.csv"})
    EXPECT_EQ(dir.read(name).find("Fund"), std::string::npos) << name;
  EXPECT_NE(dir.read("AB.csv").find("GROWT"), std::string::npos);

  // The same DATAZ with a DATAZ.names that names a series it does not hold.
  dir.write("DATAZ.names", dir.read("DATAZ.names") + "GOLD ,Gold Fund\r\n");
  const PipedRun again = run_piped(dir, "AB\rP3\rGROWTVALUEINCOMn    \r\r\r\r\r\r12\r5\rn ", "true");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(dir.read("AB.html").find("Growth Fund"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
