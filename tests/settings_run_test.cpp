// Whole runs in-process on the sample data with client settings: the plan
// keeps within the limits typed, the settings file holds them, the next run
// shows them and keeps the file as it was, and limits of 0 and 100 plan as
// --long-only does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <cerrno>

#include "support/page_text.h"
#include "support/program_run.h"
#include "support/recorded_calls.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A new client LS of GOVT, CORP and SMALL up to the settings screen, and
// from the key after it to the end: no money market, the recommended
// portfolio's key, one model. A run without settings has no recommendation.
constexpr const char* kNewClient = "LS\r3\rGOVT\rCORP\rSMALLn   ";
constexpr const char* kSameClient = "LS\rp\r\r\r\rn   ";
constexpr const char* kAfterSettings = " \r\r\r\r" "\r" "\r\r\r\rn ";
constexpr const char* kWithoutSettings = " \r\r\r\r\r\r\r\rn ";
// Every settings field of three investments kept as it shows: five for
// each investment, four after them.
constexpr const char* kEnterThrough = "\r\r\r\r\r" "\r\r\r\r\r" "\r\r\r\r\r" "\r\r\r\r";
// GOVT 20 to 50, CORP at most 60, SMALL at most 30.
constexpr const char* kLimits = "20\r50\r\r\r\r" "\r60\r\r\r\r" "\r30\r\r\r\r" "\r\r\r\r";

// From the key after the settings to the end, with `share` and `ret` typed
// at the money-market screen (Ctrl-U first blanks what a field starts with).
std::string after_settings_with(const std::string& share, const std::string& ret) {
  return " \r" + share + "\r" + ret + "\r\r" "\r" "\r\r\r\rn ";
}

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

ino_t inode_of(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 ? st.st_ino : 0;
}

// The money-market screen's entries are the client's too: kept in file 5,
// the next run's fields start with them (Enter keeps the file as it is),
// and other entries replace file 5 alone.
TEST_F(SettingsRun, TheMoneyMarketEntriesAreKeptInTheSettingsFile) {
  run(std::string(kNewClient) + kLimits + after_settings_with("40", "4.25"), true);
  const std::string file = dir.read("LS  5");
  EXPECT_EQ(file, "LS   FILE \r\n2|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||40|4.25|");
  ino_t before[6] = {};
  for (int f = 1; f <= 5; ++f) before[f] = inode_of(("LS  " + std::to_string(f)).c_str());

  const ProgramRun again = run(std::string(kSameClient) + kEnterThrough + after_settings_with("", ""), false);
  // At the return field's key wait both fields show what they start with.
  const int mm = again.find("MM Return :");
  ASSERT_GE(mm, 0);
  std::string entries;
  for (int y = 1; y <= 25; ++y)
    if (again.line(mm, y).find("MM Portfolio :") != std::string::npos) entries = again.line(mm, y);
  EXPECT_NE(entries.find(" 40 "), std::string::npos) << entries;
  EXPECT_NE(entries.find("MM Return :    4.25"), std::string::npos) << entries;
  const int recommended = again.find("RECOMMENDED PORTFOLIO");
  ASSERT_GE(recommended, 0);
  EXPECT_EQ(again.line(recommended, 1).substr(40, 23), "RATE  4.25% (MM RETURN)");
  EXPECT_EQ(dir.read("LS  5"), file);
  EXPECT_EQ(inode_of("LS  5"), before[5]) << "not rewritten";

  // Another return: file 5 replaced, the four others left alone.
  const ProgramRun other = run(std::string(kSameClient) + kEnterThrough + after_settings_with("", "\x15" "5"), false);
  EXPECT_EQ(other.line(other.find("RECOMMENDED PORTFOLIO"), 1).substr(40, 23), "RATE  5.00% (MM RETURN)");
  EXPECT_EQ(dir.read("LS  5"), "LS   FILE \r\n2|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||40|5|");
  EXPECT_NE(inode_of("LS  5"), before[5]);
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(inode_of(("LS  " + std::to_string(f)).c_str()), before[f]) << f;
}

// The money-market entries replace file 5 alone, as a flushed atomic
// replacement; one that cannot be written ends the run as a client file
// that cannot be written does, and the file stays as it was.
TEST_F(SettingsRun, NewMoneyMarketEntriesReplaceFileFiveAloneOrEndTheRun) {
  run(std::string(kNewClient) + kLimits + kAfterSettings, true);
  const std::string file = dir.read("LS  5");
  const std::vector<std::string> watched = {"LS  1", "LS  2", "LS  3", "LS  4", "LS  5", "."};
  {
    testing::RecordedCalls calls;
    run(std::string(kSameClient) + kEnterThrough + after_settings_with("", "4.5"), false);
    EXPECT_EQ(calls.events_of(watched),
              (std::vector<std::string>{"write LS  5", "flush LS  5", "rename LS  5", "sync ."}));
  }
  const std::string kept = dir.read("LS  5");
  EXPECT_EQ(kept.substr(kept.size() - 6), "||4.5|");
  testing::RecordedCalls calls;
  calls.fail("rename LS  5", ENOSPC);
  ProgramRun failed;
  failed.keys.type(std::string(kSameClient) + kEnterThrough + " \r\r\x15" "5\r\r" " ");
  failed.run();
  EXPECT_EQ(failed.status, 3);
  EXPECT_GE(failed.find("CLIENT FILE LS  5 COULD NOT BE WRITTEN - PROGRAM WILL END"), 0);
  EXPECT_LT(failed.find("RECOMMENDED PORTFOLIO"), 0) << "the run ends there";
  EXPECT_EQ(dir.read("LS  5"), kept);
}

// A file of the first layout, written before the money-market entries were
// kept, still brings the client's figures; the entries start blank.
TEST_F(SettingsRun, AFileOfTheFirstLayoutIsStillRead) {
  dir.write("LS  5", "LS   FILE \r\n1|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||\r\n");
  const ProgramRun first = run(std::string(kNewClient) + kEnterThrough + after_settings_with("", ""), false);
  const int screen = first.find("CLIENT SETTINGS FOR LS");
  ASSERT_GE(screen, 0);
  EXPECT_EQ(first.line(screen, 4).substr(26, 14), "20.00   50.00 ");
  EXPECT_EQ(first.line(screen, 25), std::string(80, ' ')) << "read, not refused";
  EXPECT_EQ(dir.read("LS  5"), "LS   FILE \r\n2|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||||");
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
  const ProgramRun limits = run(std::string(kNewClient) + "0\r100\r\r\r\r" "0\r100\r\r\r\r" "0\r100\r\r\r\r" "\r\r\r\r" + kAfterSettings, true);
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

// The sample data with GOVT fixed at 100%, 1.00 held in SMALL at 100.00 a
// unit and 1,000.00 new money: GOVT takes all 1,001.00, so SMALL's 1.00 must
// go, and no whole number of units sells it. The whole holding is sold:
// nothing ends below zero, the money market ends at 0, and the CSV gives the
// units sold exactly.
TEST_F(SettingsRun, AHoldingOfAFractionOfAUnitIsSoldWholeNeverBelowZero) {
  const ProgramRun r =
      run(std::string(kNewClient) + "100\r100\r\r\r\r" "\r\r\r\r\r" "\r\r1\r100\r\r" "\r1000\r\r\r" + kAfterSettings, true);
  const int at = r.find("RECOMMENDED PORTFOLIO");
  ASSERT_GE(at, 0);
  EXPECT_EQ(r.line(at, 10), "GOVT      100.00   100.00       1001.00          0.00       1001.00             ");
  EXPECT_EQ(r.line(at, 12), "SMALL       0.00     0.00          0.00          1.00         -1.00     SELL ALL");
  EXPECT_EQ(r.line(at, 13).substr(0, 67), "MONEY MKT            0.00          0.00          0.00          0.00");
  const std::string csv = dir.read("LS-recommended.csv");
  EXPECT_NE(csv.find("\r\nSMALL,0.0000,0.0000,0.00,0.00,1.00,-1.00,-0.010000,0.0000\r\n"), std::string::npos) << csv;
}

// GOVT and CORP in BONDS of at least 60%, SMALL in no group: every set
// holds at least 60% in the two, file 5 keeps the group in its own layout,
// and the page's limits table marks BONDS at its minimum in exactly the sets
// whose two weights add up to 60.00% on the optimum portfolios screen.
TEST_F(SettingsRun, AGroupsLeastHoldsInEverySetAndThePageMarksWhereItBinds) {
  const ProgramRun r =
      run(std::string(kNewClient) + "\r\r\r\rA" "\r\r\r\rA" "\r\r\r\r\r" "\r\r\r\r" "BONDS\r60\r\r" + kAfterSettings, true);
  ASSERT_GE(r.find("GROUP LIMITS FOR LS"), 0);
  const int portfolios = r.find("OPTIMUM PORTFOLIOS");
  ASSERT_GE(portfolios, 0);
  std::vector<std::string> marks;
  for (int k = 1; k <= 10; ++k) {
    const double bonds = figure(r.line(portfolios, 12), 7 * k, 6) + figure(r.line(portfolios, 13), 7 * k, 6);
    EXPECT_GE(bonds, 60 - 0.011) << k;
    marks.push_back(std::fabs(bonds - 60) < 0.011 ? "min" : "");
  }
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "min"), 10 - std::count(marks.begin(), marks.end(), ""));
  EXPECT_GE(std::count(marks.begin(), marks.end(), "min"), 1) << "the least binds somewhere";
  EXPECT_EQ(dir.read("LS  5"),
            "LS   FILE \r\n3|3|GOVT |0.00|100.00|||A|CORP |0.00|100.00|||A|SMALL|0.00|100.00||||||||||1|A|BONDS|60.00|100.00|");
  const Rows rows = table_rows(element_with_id(dir.read("LS.html"), "limits-table", "table"));
  ASSERT_EQ(rows.size(), 5u);
  std::vector<std::string> expected = {"BONDS: GOVT, CORP", "60.00%", "100.00%"};
  expected.insert(expected.end(), marks.begin(), marks.end());
  EXPECT_EQ(rows[4], expected);
}

}  // namespace
}  // namespace qv::testing
