// Whole runs in-process on small return data fixtures: the capture file must
// match its golden copy byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/golden.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(source_dir() / "tests" / "fixtures" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  EXPECT_EQ(r.keys.final_screen.text(), screen::ScreenModel().text()) << "the orderly exit leaves a blank screen";
  const std::string why = compare_with_golden(GetParam().golden, dir.read("alocdump"));
  EXPECT_TRUE(why.empty()) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GoldenRun,
    ::testing::Values(
        // Statistics only, three investments: the three screens, 5904 bytes.
        GoldenCase{"stat_three.alocdump", "DATAZ_small", "STAT3\rALPHABRAVOCHARLn   "}),
    [](const auto& info) {
      std::string name = info.param.golden;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace qv::testing
