// The records the writers store, checked against records put together with
// snprintf field by field: ordinary figures, and figures so large that a
// record runs past any buffer a writer might build it in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "clientfiles/record_text.h"
#include "model/covariance_layout.h"
#include "support/statistics_fixture.h"

namespace qv::clientfiles {
namespace {

std::string printf_record(const char* format, const double (&values)[11]) {
  std::string record;
  char text[512];
  for (int i = 1; i <= 10; ++i) {
    std::snprintf(text, sizeof text, format, values[i]);
    record += text;
    record += '|';
  }
  return record;
}

WorkingState state_with(int n, double scale, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  WorkingState ws;
  ws.vbls = static_cast<count_t>(n);
  for (int i = 1; i <= 10; ++i) {
    ws.avgdat[i] = static_cast<float>(unit(rng) * scale);
    for (int j = i; j <= 10; ++j) ws.covdat[i][j] = ws.covdat[j][i] = static_cast<float>(unit(rng) * scale);
    ws.covdat[i][i] = std::fabs(ws.covdat[i][i]);
  }
  testing::keep_deviations(ws);
  return ws;
}

class RecordText : public ::testing::TestWithParam<double> {};

TEST_P(RecordText, FiguresAreThePrintfTextsEachFollowedByABar) {
  std::mt19937 rng(3);
  for (int round = 0; round < 50; ++round) {
    const WorkingState ws = state_with(2 + round % 9, GetParam(), rng);
    double means[11] = {}, deviations[11] = {};
    for (int i = 1; i <= 10; ++i) {
      means[i] = ws.avgdat[i];
      deviations[i] = std::sqrt(static_cast<double>(ws.covdat[i][i]));
    }
    ASSERT_EQ(returns_record(ws), printf_record("%7.3f", means));
    ASSERT_EQ(deviations_record(ws), printf_record("%7.3f", deviations));

    std::string slot_text[kCovarianceSlots + 1];
    char text[512];
    for (int j = 1; j <= ws.vbls; ++j)
      for (int i = 1; i <= j; ++i) {
        std::snprintf(text, sizeof text, "%6.3f", ws.covdat[i][j] * 100.0);
        slot_text[covariance_slot(i, j)] = text;
      }
    std::string expected;
    for (int s = 1; s <= kCovarianceSlots; ++s) expected += slot_text[s] + "|";
    ASSERT_EQ(covariance_record(covariance_slot_texts(ws)), expected);
  }
}

// Fractions as the statistics give them, and values of 1e20 to 1e30 whose
// texts take 25 to 35 characters each, so that a record is well over 1000.
INSTANTIATE_TEST_SUITE_P(Sizes, RecordText, ::testing::Values(0.5, 1e20, 1e30));

TEST(NamesRecordText, NamesAsHeldThenTheCount) {
  WorkingState ws;
  ws.vbls = 3;
  std::memcpy(ws.varnam[1], "ALPHA", 6);
  std::memcpy(ws.varnam[2], "B    ", 6);
  std::memcpy(ws.varnam[3], "CHARL", 6);
  EXPECT_EQ(names_record(ws), "ALPHA|B    |CHARL||||||||3|");
}

}  // namespace
}  // namespace qv::clientfiles
