// The plan's CSV files at the run's end: "<code>.csv" once the optimum
// portfolios were shown (with the mix once it was), written as the report
// page is, keeping an existing file's mode, and left alone by a run that
// ended before its optimum portfolios; "<code>-recommended.csv" only for a
// recommendation shown.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/plan_csv_files.h"
#include "plantext/csv_file_names.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/screen_session.h"
#include "support/screen_text.h"

namespace qv::testing {
namespace {

// Code AB, two investments, through the three statistics screens.
constexpr const char* kToTheClientFiles = "AB\r2\rECHO\rHOTELn   ";
// Then the efficient sets report's key and the optimum portfolios' key.
constexpr const char* kToTheMoneyMarket = " c";

// Plays typed keys through a run and checks the CSV files it leaves in the scratch folder, in the
// full run against the recorded screens too. The keys a test types set how far the run gets: to
// the code, through the statistics to the efficient sets, or on to the optimum portfolios and
// beyond, and with that which files are due. Files put there before a run show what it replaces,
// keeps or removes. The last test types nothing and calls write_plan_csv_files on a RunContext
// whose texts it sets itself.
std::vector<std::string> csv_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // The mark makes a last line without its CR LF differ from the expected text instead of
      // passing unseen.
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) out.push_back(cell);
  // getline gives no cell after a closing comma: "a,b," yields a and b, and this adds the empty
  // third. Quoted cells are not handled.
  if (!line.empty() && line.back() == ',') out.push_back("");
  return out;
}

mode_t mode_of(const std::string& name) {
  struct stat st {};
  // ASSERT_EQ returns without a value and would not compile here, so EXPECT_EQ is used; after a
  // failure the zeroed st gives mode 0.
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return st.st_mode & 07777;
}

TEST(DriverPlanCsv, AFullRunWritesTheSetsAndTheMixAsTheScreensShowThem) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  ProgramRun r;
  r.keys.type(kToTheClientFiles).type(kToTheMoneyMarket).type("40").enter().type("4.5").enter().enter();
  r.run();  // ends at the first model when the keys run out
  const int portfolios = r.find("OPTIMUM PORTFOLIOS");
  ASSERT_GE(portfolios, 0);
  ASSERT_TRUE(dir.exists("AB.csv"));
  EXPECT_FALSE(dir.exists("AB-recommended.csv")) << "no settings, no recommendation";

  const std::vector<std::string> lines = csv_lines(dir.read("AB.csv"));
  ASSERT_EQ(lines.size(), 1u + 4u + 2u + 3u + 2u) << dir.read("AB.csv");
  EXPECT_EQ(lines[0], ",SET 1,SET 2,SET 3,SET 4,SET 5,SET 6,SET 7,SET 8,SET 9,SET 10");
  const char* labels[] = {"RETURN %", "RISK %", "R/R %", "BETA", "ECHO", "HOTEL",
                          "MIX RETURN %", "MIX R/R %", "MIX BETA", "MIX ECHO", "MIX HOTEL"};
  for (std::size_t row = 0; row < 11; ++row) {
    const std::vector<std::string> c = cells(lines[row + 1]);
    ASSERT_EQ(c.size(), 11u) << lines[row + 1];
    EXPECT_EQ(c[0], labels[row]);
    for (std::size_t k = 1; k <= 10; ++k) {
      const std::string& figure = c[k];
      const std::size_t point = figure.find('.');
      // The point and four digits make five: in "12.3456" the size is 7 and the point is at 2.
      EXPECT_TRUE(point != std::string::npos && figure.size() - point == 5) << "four decimals: " << figure;
      // A tiny negative figure such as -0.00001 prints as -0.0000 with four decimals; the file
      // must hold it without the sign.
      EXPECT_NE(figure.substr(0, 7), "-0.0000") << labels[row];
    }
  }
  // The figures are the screen's before their rounding: each shown return
  // and weight is the file's figure to two decimals.
  const std::vector<std::string> returns = cells(lines[1]), echo = cells(lines[5]);
  for (int k = 1; k <= 10; ++k) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%5.2f%%", std::atof(returns[static_cast<std::size_t>(k)].c_str()));
    // Set k starts at index 7k - 1 of the row and is six wide: 6 for the first set, 69 for the
    // tenth. The return's percent sign takes the sixth place, so it is formatted with %5.2f and
    // the weight with %6.2f.
    EXPECT_EQ(r.line(portfolios, 3).substr(static_cast<std::size_t>(7 * k - 1), 6), shown) << k;
    std::snprintf(shown, sizeof shown, "%6.2f", std::atof(echo[static_cast<std::size_t>(k)].c_str()));
    EXPECT_EQ(r.line(portfolios, 12).substr(static_cast<std::size_t>(7 * k - 1), 6), shown) << k;
  }
}

TEST(DriverPlanCsv, NoShareNoMixRowsAndAnExistingFileKeepsItsMode) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  dir.write("AB.csv", "old");
  // A new file would normally get 0644 or, from mkstemp, 0600, so 0640 afterwards shows that the
  // old mode was carried over.
  ASSERT_EQ(::chmod("AB.csv", 0640), 0);
  ProgramRun r;
  r.keys.type(kToTheClientFiles).type(kToTheMoneyMarket).enter().enter();
  r.run();
  const std::string text = dir.read("AB.csv");
  // Seven lines: the same as the full run less the five mix rows.
  EXPECT_EQ(csv_lines(text).size(), 1u + 4u + 2u) << text;
  EXPECT_EQ(text.find("MIX"), std::string::npos);
  EXPECT_EQ(mode_of("AB.csv"), 0640u);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(DriverPlanCsv, ARunEndedBeforeItsOptimumPortfoliosLeavesTheEarlierFiles) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  dir.write("AB.csv", "earlier sets");
  dir.write("AB-recommended.csv", "earlier recommendation");
  ProgramRun r;
  r.keys.type(kToTheClientFiles);  // the keys run out at the efficient sets report
  r.run();
  // This and the next check show that the run stopped between the two reports, the case the kept
  // files below are about.
  ASSERT_GE(r.find("PORTFOLIO'S EFFICIENT SETS"), 0);
  EXPECT_EQ(r.find("OPTIMUM PORTFOLIOS"), -1);
  EXPECT_EQ(dir.read("AB.csv"), "earlier sets");
  EXPECT_EQ(dir.read("AB-recommended.csv"), "earlier recommendation");
}

TEST(DriverPlanCsv, ARunShowingItsPortfoliosButNoRecommendationLeavesTheRecommendation) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  dir.write("AB-recommended.csv", "earlier recommendation");
  ProgramRun r;
  r.keys.type(kToTheClientFiles).type(kToTheMoneyMarket).enter().enter().enter();
  r.run();
  EXPECT_TRUE(dir.exists("AB.csv"));
  EXPECT_EQ(dir.read("AB-recommended.csv"), "earlier recommendation");
}

TEST(DriverPlanCsv, TheClientsLeftoverTemporariesAreRemovedAtTheCode) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  dir.write("AB.csv.tmpAb12Cd", "a run killed while it wrote");
  dir.write("AB-recommended.csv.tmpXy34Zq", "the same");
  dir.write("CD.csv.tmpAb12Cd", "another client's");
  ProgramRun r;
  r.keys.type("AB\r");
  // The keys end with the code, so the temporaries must go without any plan being made.
  r.run();
  EXPECT_FALSE(dir.exists("AB.csv.tmpAb12Cd"));
  EXPECT_FALSE(dir.exists("AB-recommended.csv.tmpXy34Zq"));
  EXPECT_TRUE(dir.exists("CD.csv.tmpAb12Cd"));
}

TEST(DriverPlanCsv, EachTextShownIsWrittenAndAFailureNamesItsFile) {
  ScratchDir dir;
  ScreenSession session;
  screens::RunContext ctx(session.io);
  // The code is held padded to four characters. File names drop the blanks at the end but keep one
  // inside, as "A B " shows.
  ctx.record.client_code = "AB  ";
  EXPECT_EQ(plantext::plan_csv_file_name(ctx.record.client_code), "AB.csv");
  EXPECT_EQ(plantext::recommended_csv_file_name("A B "), "A B-recommended.csv");
  EXPECT_TRUE(driver::write_plan_csv_files(ctx).written.empty()) << "nothing shown, nothing written";
  EXPECT_FALSE(dir.exists("AB.csv"));

  ctx.plan_csv = "SETS\r\n";
  ctx.recommended_csv = "RECOMMENDED\r\n";
  const driver::PlanCsvOutcome both = driver::write_plan_csv_files(ctx);
  EXPECT_TRUE(both.write.ok());
  EXPECT_EQ(both.written, (std::vector<std::string>{"AB.csv", "AB-recommended.csv"}));
  EXPECT_EQ(dir.read("AB.csv"), "SETS\r\n");
  EXPECT_EQ(dir.read("AB-recommended.csv"), "RECOMMENDED\r\n");

  std::filesystem::remove("AB.csv");
  std::filesystem::create_directory("AB.csv");  // cannot be replaced by a file
  // The second file is still written when the first fails; the outcome keeps the failed path apart
  // from the names written.
  const driver::PlanCsvOutcome failed = driver::write_plan_csv_files(ctx);
  EXPECT_FALSE(failed.write.ok());
  EXPECT_EQ(failed.write.path, "AB.csv");
  EXPECT_EQ(failed.written, (std::vector<std::string>{"AB-recommended.csv"}));
}

}  // namespace
}  // namespace qv::testing
