// Whole runs in-process on the sample data with client settings: the plan
// keeps within the limits typed, the settings file holds them, the next run
// shows them and keeps the file as it was, and limits of 0 and 100 plan as
// --long-only does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

// A new client LS of GOVT, CORP and SMALL up to the settings screen, and
// from the key after it to the end: no money market, the recommended
// portfolio's key, one model. A run without settings has no recommendation.
constexpr const char* kNewClient = "LS\r3\rGOVT\rCORP\rSMALLn   ";
constexpr const char* kSameClient = "LS\rp\r\r\r\rn   ";
constexpr const char* kAfterSettings = " \r\r\r\r" "\r" "\r\r\r\rn ";
constexpr const char* kWithoutSettings = " \r\r\r\r\r\r\r\rn ";
// Every settings field of three investments kept as it shows.
constexpr const char* kEnterThrough = "\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r";
// GOVT 20 to 50, CORP at most 60, SMALL at most 30.
constexpr const char* kLimits = "20\r50\r\r\r\r60\r\r\r\r30\r\r\r\r\r\r\r";

double figure(const std::string& line, int x, int width) {
  return std::stod(line.substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(width)));
}

class SettingsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ");
  }
  ProgramRun run(const std::string& keys, bool settings_option, bool long_only = false) {
    ProgramRun r;
    r.settings_option = settings_option;
    r.long_only = long_only;
    r.keys.type(keys);
    r.run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.keys.pending(), 0u);
    return r;
  }
  // The optimum portfolios screen's lines 2 to 24, the figures alone.
  static std::string portfolio_lines(const ProgramRun& r) {
    const int at = r.find("OPTIMUM PORTFOLIOS");
    EXPECT_GE(at, 0);
    if (at < 0) return {};
    std::string lines;
    for (int y = 2; y <= 14; ++y) lines += r.line(at, y) + "\n";
    return lines;
  }

  ScratchDir dir;
};

TEST_F(SettingsRun, APlanWithinTheLimitsTypedKeptInTheSettingsFile) {
  const ProgramRun r = run(std::string(kNewClient) + kLimits + kAfterSettings, true);
  const int screen = r.find("CLIENT SETTINGS FOR LS");
  ASSERT_GE(screen, 0);
  EXPECT_LT(screen, r.find("PORTFOLIO'S EFFICIENT SETS")) << "before the plan";
  EXPECT_GT(screen, r.find("CORRELATION MATRIX")) << "after the correlation matrix";

  const int sets = r.find("PORTFOLIO'S EFFICIENT SETS");
  ASSERT_GE(sets, 0);
  EXPECT_EQ(r.line(sets, 20).substr(16, 41), "EFFICIENT SETS WITHIN THE CLIENT'S LIMITS");
  const int portfolios = r.find("OPTIMUM PORTFOLIOS");
  ASSERT_GE(portfolios, 0);
  EXPECT_EQ(r.line(portfolios, 1).substr(62, 6), "LIMITS");
  // Every weight within its limits, each set whole.
  const double lower[] = {20, 0, 0}, upper[] = {50, 60, 30};
  for (int k = 1; k <= 10; ++k) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
      const double w = figure(r.line(portfolios, 12 + i), 7 * k, 6);
      EXPECT_GE(w, lower[i] - 0.005) << "set " << k << " investment " << i;
      EXPECT_LE(w, upper[i] + 0.005) << "set " << k << " investment " << i;
      sum += w;
    }
    EXPECT_NEAR(sum, 100.0, 0.02) << k;
  }
  // The names as the names file keeps them, filled to five characters.
  EXPECT_EQ(dir.read("LS  5"), "LS   FILE \r\n2|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||||");
  // The capture holds the settings screen as completed, between the
  // correlation matrix and the efficient sets.
  const std::string capture = dir.read("alocdump");
  const std::size_t at = capture.find("CLIENT SETTINGS FOR LS");
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(capture.find("CORRELATION MATRIX"), at);
  EXPECT_GT(capture.find("PORTFOLIO'S EFFICIENT SETS"), at);
}

TEST_F(SettingsRun, TheNextRunShowsTheStoredLimitsAndKeepsThemAndTheFile) {
  const ProgramRun first = run(std::string(kNewClient) + kLimits + kAfterSettings, true);
  struct stat before {};
  ASSERT_EQ(::stat("LS  5", &before), 0);
  const std::string file = dir.read("LS  5");

  // Without the option: the file brings the screen, Enter keeps each figure.
  const ProgramRun again = run(std::string(kSameClient) + kEnterThrough + kAfterSettings, false);
  const int screen = again.find("CLIENT SETTINGS FOR LS");
  ASSERT_GE(screen, 0);
  EXPECT_EQ(again.line(screen, 4).substr(26, 14), "20.00   50.00 ");
  EXPECT_EQ(again.line(screen, 5).substr(26, 14), "0.00    60.00 ");
  EXPECT_EQ(again.line(screen, 6).substr(26, 14), "0.00    30.00 ");
  EXPECT_EQ(portfolio_lines(again), portfolio_lines(first)) << "the same plan";
  EXPECT_EQ(dir.read("LS  5"), file);
  struct stat after {};
  ASSERT_EQ(::stat("LS  5", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not rewritten";
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

TEST_F(SettingsRun, WithLongOnlyTooThePlanKeepsWithinTheLimits) {
  const ProgramRun both = run(std::string(kNewClient) + kLimits + kAfterSettings, true, true);
  const ProgramRun limits = [&] {
    std::filesystem::remove("LS  5");
    return run(std::string(kSameClient) + kLimits + kAfterSettings, true);
  }();
  EXPECT_EQ(both.line(both.find("OPTIMUM PORTFOLIOS"), 1).substr(62, 6), "LIMITS");
  EXPECT_EQ(portfolio_lines(both), portfolio_lines(limits));
}

TEST_F(SettingsRun, NoSettingsFileAndNoOptionShowNoScreen) {
  const ProgramRun r = run(std::string(kNewClient) + kWithoutSettings, false);
  EXPECT_LT(r.find("CLIENT SETTINGS"), 0);
  EXPECT_LT(r.find("RECOMMENDED PORTFOLIO"), 0);
  EXPECT_FALSE(dir.exists("LS  5"));
  EXPECT_NE(r.line(r.find("OPTIMUM PORTFOLIOS"), 1).substr(62, 6), "LIMITS");
}

TEST_F(SettingsRun, LimitsOfZeroAndAHundredPlanAsLongOnlyDoes) {
  const ProgramRun limits = run(std::string(kNewClient) + "0\r100\r\r\r0\r100\r\r\r0\r100\r\r\r\r\r\r\r" + kAfterSettings, true);
  std::filesystem::remove("LS  5");
  const ProgramRun long_only = run(std::string(kSameClient) + kWithoutSettings, false, true);
  const int a = limits.find("OPTIMUM PORTFOLIOS"), b = long_only.find("OPTIMUM PORTFOLIOS");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(limits.line(a, 1).substr(62, 9), "LIMITS   ");
  EXPECT_EQ(long_only.line(b, 1).substr(62, 9), "LONG-ONLY");
  EXPECT_EQ(limits.line(a, 1).substr(0, 62), long_only.line(b, 1).substr(0, 62));
  EXPECT_EQ(portfolio_lines(limits), portfolio_lines(long_only));
}

}  // namespace
}  // namespace qv::testing
