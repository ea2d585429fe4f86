// A whole run in which the money-market and model figures are first typed
// wrong: each is refused where it is typed, and once put right the run is
// the same, screen for screen, as one typed right the first time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

constexpr const char* kStart = "AB\r3\rSMALLGOVT\rCORP\rn   ";  // code, names, the statistics screens
constexpr const char* kToMoneyMarket = "  ";                    // the efficient sets, the optimum portfolios

std::string capture_of(const std::string& keys, ProgramRun& r) {
  ScratchDir dir;
  std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir.path() / "DATAZ");
  r.keys.type(keys);
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.keys.pending(), 0u);
  return dir.read("alocdump");
}

TEST(FigureEntryRun, WrongFiguresAreRefusedAndTheRunGoesOnAsIfTypedRight) {
  ProgramRun right;
  const std::string wanted =
      capture_of(std::string(kStart) + kToMoneyMarket + "30\r4.5\r \r\r12\r5\rn ", right);
  ASSERT_NE(wanted.find("MM Portfolio :    30"), std::string::npos) << "the mix is shown";

  ProgramRun wrong;
  const std::string got = capture_of(std::string(kStart) + kToMoneyMarket +
                                         "x30\r"   // not a number
                                         "150\r"   // more than the whole
                                         "30\r4.5\r "
                                         "\r\r"
                                         "S&P\r"   // not a number
                                         "12\r5\rn ",
                                     wrong);
  EXPECT_EQ(got, wanted);
  const int not_a_number = wrong.find("NOT A NUMBER - PLEASE RE-ENTER");
  ASSERT_GE(not_a_number, 0);
  EXPECT_EQ(wrong.line(not_a_number, 25).rfind("NOT A NUMBER - PLEASE RE-ENTER", 0), 0u);
  const int share = wrong.find("SHARE MUST BE 100 OR LESS - PLEASE RE-ENTER", not_a_number);
  ASSERT_GE(share, 0);
  EXPECT_GE(wrong.find("NOT A NUMBER - PLEASE RE-ENTER", wrong.find("MODEL PORTFOLIO")), 0)
      << "the model's S&P field refuses its text too";
}

}  // namespace
}  // namespace qv::testing
