// Whole runs in-process on small return data fixtures: the capture file must
// match its golden copy byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/golden.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

namespace qv::testing {
namespace {

struct GoldenCase {
  const char* golden;
  const char* data;
  const char* keys;  // every key of the run, Enter as \r
};

class GoldenRun : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRun, CaptureFileMatches) {
  ScratchDir dir;
  dir.write("DATAZ", fixture(GetParam().data));
  ProgramRun r;
  r.keys.type(GetParam().keys);
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.keys.pending(), 0u) << "the run ended before its last key";
  EXPECT_EQ(testing::screen_text(r.keys.final_screen), testing::screen_text(screen::ScreenModel())) << "the orderly exit leaves a blank screen";
  const std::string why = compare_with_golden(GetParam().golden, dir.read("alocdump"));
  EXPECT_TRUE(why.empty()) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoldenRun,
    ::testing::Values(
        // Statistics only, three investments: the three screens, 5904 bytes.
        GoldenCase{"stat_three.alocdump", "DATAZ_small", "STAT3\rALPHABRAVOCHARLn   "},
        // Two investments, no money market, two models (the second with
        // equal S&P and Treasury-bill returns).
        GoldenCase{"plan_two.alocdump", "DATAZ_plan",
                   "AB\r2\rECHO\rHOTELn     0\r5\r \r\r12\r5\ry\r\r8\r8\rn "},
        // Five investments, half in the money market: the mix is captured.
        GoldenCase{"plan_five.alocdump", "DATAZ_plan",
                   "AB\r5\rECHO\rFOXTRGOLF\rHOTELINDIAn     50\r4.5\r \r\r15\r4\ry20\r\r-5\r\rn "},
        // Seven investments, all in the money market; then a model with
        // every field blank.
        GoldenCase{"plan_seven.alocdump", "DATAZ_plan",
                   "CD\r7\rECHO\rFOXTRGOLF\rHOTELINDIAJULIEKILO\rn     100\r6\r \r\r10\r5\ry \r \r \r \rn "}),
    [](const auto& info) {
      std::string name = info.param.golden;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace qv::testing
