// The statistics table and the two matrix screens, on figures set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screens/run_context.h"
#include "screens/statistics_screens.h"
#include "screen/program_end.h"
#include "screen/scripted_backend.h"
#include "support/scratch_dir.h"
#include "support/statistics_fixture.h"

namespace qv::testing {
namespace {

class StatisticsScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.io.w_init();
    ctx.ws.staty = 0;
  }
  void name(int k, const char* text) { std::snprintf(ctx.ws.varnam[k], 6, "%-5.5s", text); }
  void investments(int count) {
    ctx.ws.vbls = static_cast<count_t>(count);
    for (int k = 1; k <= count; ++k) {
      name(k, ("INV" + std::to_string(k)).c_str());
      ctx.ws.covdat[k][k] = 0.0009f;
      ctx.ws.cordat[k][k] = 1.0f;
    }
  }
  // Shows the three screens, pressing a key at each wait; the screens as
  // they stood at the three waits.
  void show() {
    testing::keep_deviations(ctx.ws);
    keys.type("   ");
    ended = screens::statistics_screens(ctx) == screens::Next::end_run;
    ASSERT_EQ(keys.snapshots.size(), 3u);
  }
  // `width` characters from column x of line y of the screen at wait `screen`.
  std::string text_at(int screen, int x, int y, int width) const {
    return line(screen, y).substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(width));
  }
  std::string line(int screen, int y) const { return keys.snapshots.at(static_cast<std::size_t>(screen)).line_text(y); }

  ScratchDir dir;
  screen::ScriptedBackend keys;
  screen::Screen io{keys};
  screens::RunContext ctx{io};
  bool ended = false;
};

TEST_F(StatisticsScreens, TableWithTwoInvestments) {
  investments(2);
  ctx.ws.avgdat[1] = 0.055f;
  ctx.ws.covdat[1][1] = 0.000916667f;
  ctx.ws.beta[1] = 1.0f;
  ctx.ws.alpha[1] = -0.0123f;
  ctx.ws.spavg = 0.1f;
  ctx.ws.spvar = 0.04f;
  ctx.ws.tblavg = 0.055f;
  ctx.ws.tblvar = 0.0000277778f;
  show();
  // Toolkit row r is screen line r + 1.
  EXPECT_EQ(text_at(0, 5, 6, 60), "NAME      AVG. RETURN    STD. DEV.      BETA           ALPHA");
  EXPECT_EQ(text_at(0, 5, 9, 63), "INV1          5.50           3.03           1.00          -1.23");
  EXPECT_EQ(text_at(0, 5, 10, 5), "INV2 ");
  EXPECT_EQ(line(0, 11), std::string(80, ' '));
  EXPECT_EQ(text_at(0, 1, 22, 80), "    S&P          10.00          20.00           1.00" + std::string(28, ' '));
  EXPECT_EQ(text_at(0, 1, 23, 80), "    TBL           5.50           0.53           0.00" + std::string(28, ' '));
  EXPECT_EQ(text_at(0, 5, 24, 25), "PRESS RETURN TO CONTINUE ");
}

TEST_F(StatisticsScreens, CapturesTheThreeScreensWithoutTheirPrompts) {
  investments(2);
  show();
  const std::string file = dir.read("alocdump");
  ASSERT_EQ(file.size(), 3u * 1968u);
  for (int s = 0; s < 3; ++s) {
    for (int y = 1; y <= 24; ++y) {
      std::string shown = line(s, y);
      if (y == 24) shown = std::string(80, ' ');  // the prompt comes after the capture
      EXPECT_EQ(file.substr(static_cast<std::size_t>((s * 24 + y - 1) * 82), 82), shown + "\r\n") << s << ":" << y;
    }
  }
}

TEST_F(StatisticsScreens, MatricesOfTwoShowTheLowerTriangle) {
  investments(2);
  ctx.ws.covdat[1][1] = 0.00091667f;
  ctx.ws.covdat[1][2] = ctx.ws.covdat[2][1] = -0.00091667f;
  ctx.ws.cordat[1][2] = ctx.ws.cordat[2][1] = -1.0f;
  show();
  // The title shares line 2 with the column headings.
  EXPECT_EQ(text_at(1, 1, 2, 45), "COVARIANCE MATRIX       INV1      INV2       ");
  EXPECT_EQ(text_at(1, 1, 3, 40), "INV1                     0.092          ");
  EXPECT_EQ(text_at(1, 1, 4, 40), "INV2                    -0.092     0.090");
  EXPECT_EQ(line(1, 5), std::string(80, ' '));
  EXPECT_EQ(text_at(2, 1, 2, 45), "CORRELATION MATRIX      INV1      INV2       ");
  EXPECT_EQ(text_at(2, 1, 4, 40), "INV2                     -1.00      1.00");
}

TEST_F(StatisticsScreens, SixInvestmentsOpenASecondBlock) {
  investments(6);
  show();
  // Second block header on row vbls + 2 (line 9); only investment 6 has a value (line 15).
  EXPECT_EQ(text_at(1, 1, 9, 30), std::string(24, ' ') + "INV6  ");
  EXPECT_EQ(text_at(1, 1, 10, 80), "INV1 " + std::string(75, ' '));
  EXPECT_EQ(text_at(1, 1, 15, 80), "INV6                     0.090" + std::string(50, ' '));
  EXPECT_EQ(text_at(1, 1, 16, 80), std::string(80, ' '));
}

// Names left in the slots above vbls by an earlier, larger run head no column.
TEST_F(StatisticsScreens, OnlyTheInvestmentsOfTheRunHeadAColumn) {
  for (int count : {2, 7}) {
    for (int k = 1; k <= 10; ++k) name(k, "OLD");
    investments(count);
    keys.snapshots.clear();
    show();
    for (int screen : {1, 2}) {
      const std::string first = count == 2 ? "INV1      INV2" + std::string(30, ' ')
                                           : "INV1      INV2      INV3      INV4      INV5";
      EXPECT_EQ(text_at(screen, 25, 2, 44), first) << count;
      if (count == 7) {
        EXPECT_EQ(text_at(screen, 1, 10, 80), std::string(24, ' ') + "INV6      INV7" + std::string(42, ' '));
      }
    }
  }
}

// A covariance that would reach the next figure's column shows asterisks in
// its format's width; the last figure of a row has room to the line's end.
TEST_F(StatisticsScreens, AMatrixFigureThatWouldReachTheNextColumnShowsAsterisks) {
  investments(3);
  ctx.ws.covdat[1][2] = ctx.ws.covdat[2][1] = 12345.5f;   // "1234550.000": 11 characters
  ctx.ws.covdat[1][3] = ctx.ws.covdat[3][1] = 123.25f;    // "12325.000": 9, ends before the next column
  ctx.ws.covdat[2][3] = ctx.ws.covdat[3][2] = -12345.5f;
  ctx.ws.covdat[3][3] = 12345.5f;                        // the last of its row
  show();
  EXPECT_EQ(text_at(1, 1, 4, 46), "INV2                    ******     0.090" + std::string(6, ' '));
  EXPECT_EQ(text_at(1, 1, 5, 66), "INV3                    12325.000 ******    1234550.000" + std::string(11, ' '));
}

TEST_F(StatisticsScreens, FigureThatDividedByZeroShowsNotAvailable) {
  investments(2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ctx.ws.beta[1] = nan;
  ctx.ws.alpha[1] = nan;
  ctx.ws.cordat[1][2] = ctx.ws.cordat[2][1] = nan;
  show();
  EXPECT_EQ(text_at(0, 45, 9, 23), "     N/A            N/A");
  EXPECT_EQ(text_at(2, 25, 4, 6), "   N/A");
}

TEST_F(StatisticsScreens, StatisticsOnlyRunEndsAfterTheThirdScreen) {
  investments(2);
  ctx.ws.staty = 1;
  show();
  EXPECT_EQ(text_at(2, 5, 24, 52), "PRESS RETURN TO END STAT PROGRAM  - DATA IN ALOCDUMP");
  EXPECT_TRUE(ended);
}

TEST_F(StatisticsScreens, FullRunBlanksThePromptAndGoesOn) {
  investments(2);
  show();
  EXPECT_FALSE(ended);
  EXPECT_EQ(text_at(2, 5, 24, 25), "PRESS RETURN TO CONTINUE ");
  EXPECT_EQ(ctx.io.model().line_text(24), std::string(80, ' '));
}

}  // namespace
}  // namespace qv::testing
