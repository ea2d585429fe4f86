// The run writes the client's files after the statistics screens, and stops
// when one of them cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/capture_image.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

namespace qv::testing {
namespace {

// Code AB, two investments, through the three statistics screens.
constexpr const char* kToTheClientFiles = "AB\r2\rECHO\rHOTELn   ";

TEST(DriverClientFiles, FileThatCannotBeWrittenIsNamedAndTheRunEnds) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  std::filesystem::create_directory(dir.path() / "AB  3");  // cannot be replaced by a file
  ProgramRun r;
  r.keys.type(kToTheClientFiles).type(" ");
  r.run();
  const int told = r.find("CLIENT FILE AB  3 COULD NOT BE WRITTEN - PROGRAM WILL END");
  ASSERT_GE(told, 0);
  EXPECT_EQ(r.find("PORTFOLIO'S EFFICIENT SETS"), -1) << "the plan never works on missing files";
  EXPECT_EQ(r.status, 3) << "the run failed to keep its record";
  EXPECT_EQ(r.keys.pending(), 0u);
  EXPECT_EQ(testing::screen_text(r.keys.final_screen), testing::screen_text(screen::ScreenModel()));
  // The three statistics screens, then the one that says why the run ended.
  const std::string dump = dir.read("alocdump");
  ASSERT_EQ(dump.size(), 4u * 1968u);
  EXPECT_EQ(dump.substr(3 * 1968), capture_image(r.at(told), 13));
}

TEST(DriverClientFiles, NextRunWithTheCodeOffersTheStoredNamesAndCount) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_plan"));
  {
    ProgramRun first;
    first.keys.type(kToTheClientFiles);
    first.run();  // ends in the plan when the keys run out
  }
  EXPECT_EQ(dir.read("AB  1"), "AB   FILE \r\nECHO |HOTEL|||||||||2|");
  ProgramRun again;
  again.keys.type("AB").enter().type("p").enter();
  again.run();
  const int names = again.find("NAME OF INVESTMENT");
  ASSERT_GE(names, 0);
  EXPECT_EQ(again.line(names, 6).substr(24, 2), "2 ");
  EXPECT_EQ(again.line(names, 9).substr(9, 5), "ECHO ");
}

}  // namespace
}  // namespace qv::testing
