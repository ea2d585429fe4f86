// The screen capture file: 24 lines of 80 characters, CR LF after each.
#include <gtest/gtest.h>

#include <filesystem>

#include "capture/screen_capture.h"
#include "screen/scripted_backend.h"
#include "support/scratch_dir.h"

namespace qv::testing {
namespace {

class Capture : public ::testing::Test {
 protected:
  ScratchDir dir;
  screen::ScriptedBackend backend;
  screen::Screen io{backend};
  capture::ScreenCapture capture{io};
};

TEST_F(Capture, NewFileHoldsLinesOneTo24AsTheyStand) {
  io.clrscr();
  io.tput(1, 1, "COVARIANCE MATRIX");  // line 2
  io.gotoxy(80, 24);
  io.printf("Z");  // column 80 of line 24
  io.gotoxy(1, 25);
  io.printf("NOT COPIED");
  capture.wfilescr();
  const std::string file = dir.read("alocdump");
  ASSERT_EQ(file.size(), 24u * 82u);
  EXPECT_EQ(file.substr(0, 82), std::string(80, ' ') + "\r\n");
  EXPECT_EQ(file.substr(82, 82), "COVARIANCE MATRIX" + std::string(63, ' ') + "\r\n");
  EXPECT_EQ(file.substr(23 * 82, 82), std::string(79, ' ') + "Z\r\n");
  EXPECT_EQ(file.find("NOT COPIED"), std::string::npos);
  EXPECT_EQ(io.wherex(), 80);
  EXPECT_EQ(io.wherey(), 24);
}

TEST_F(Capture, AppendAddsAnImageAndNewFileStartsAfresh) {
  dir.write("alocdump", "from an earlier run\r\n");
  io.clrscr();
  capture.wfilescr();
  capture.afilescr();
  capture.afilescr();
  EXPECT_EQ(dir.read("alocdump").size(), 3u * 1968u);
  capture.wfilescr();
  EXPECT_EQ(dir.read("alocdump").size(), 1968u);
}

TEST_F(Capture, CellHoldingCodeZeroAddsNothing) {
  io.clrscr();
  io.model().put(10, 3, 0, screen::console);
  io.model().put(11, 3, 0xB3, screen::console);  // code page 437 bytes go out untranslated
  capture.wfilescr();
  const std::string file = dir.read("alocdump");
  ASSERT_EQ(file.size(), 1968u - 1u);
  const std::string line3 = file.substr(2 * 82, 81);
  EXPECT_EQ(line3.substr(9, 1), "\xB3");
  EXPECT_EQ(line3.substr(79), "\r\n");
}

TEST_F(Capture, UnwritableFileIsReportedOnceOnLine25AndTheRunGoesOn) {
  std::filesystem::create_directory("alocdump");  // cannot be opened as a file
  io.clrscr();
  io.tput(5, 5, "TABLE");
  capture.wfilescr();
  const std::string told = io.model().line_text(25);
  EXPECT_NE(told.find("ALOCDUMP COULD NOT BE WRITTEN"), std::string::npos);
  io.model().put(1, 25, ' ', screen::console);
  for (int x = 1; x <= 80; ++x) io.model().put(x, 25, ' ', screen::console);
  capture.afilescr();
  EXPECT_EQ(io.model().line_text(25), std::string(80, ' '));  // told only once
  EXPECT_EQ(io.wherey(), 24);
}

}  // namespace
}  // namespace qv::testing
