/*
 * Checks the shipped DATAZ file twice: as text, for its line ends, record count and field widths,
 * and as input to the statistics. The second test reads a copy through the return data screen,
 * moves the records into the working state with subdisk, and compares the resulting means, betas,
 * alphas, sums and correlations with exact figures. A change to the shipped data can therefore
 * fail either test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "clientfiles/dos_text.h"
#include "model/fields.h"
#include "model/working_state.h"
#include "screens/return_data_screen.h"
#include "screen/scripted_backend.h"
#include "screen/screen.h"
#include "stats/return_data.h"
#include "stats/statistics.h"
#include "support/scratch_dir.h"

namespace qv::stats {
namespace {

std::string shipped_sample() {
  // Binary mode keeps each CR LF as stored, which the line-end check depends on.
  std::ifstream in(testing::source_dir() / "data" / "DATAZ", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(StatsSampleData, IsDosTextWithACountAndShortFields) {
  const std::string bytes = shipped_sample();
  ASSERT_FALSE(bytes.empty());
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
    EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << "line end at byte " << at;
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  const auto lines = split_dos_text(bytes);
  // The first line holds the record count, so three lines mean at least two records; stopping here
  // also keeps lines[0] from being read when there is none.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::atoi(strfld(lines[0], 1).c_str()), static_cast<int>(lines.size() - 1));
  for (std::size_t r = 1; r < lines.size(); ++r) {
    EXPECT_LE(lines[r].size(), 228u);
    for (int f = 1; f <= 12; ++f) {
      const std::string field = strfld(lines[r], f);
      EXPECT_FALSE(field.empty()) << lines[r] << " field " << f;
      EXPECT_LE(field.size(), 5u) << lines[r] << " field " << f;
    }
    EXPECT_EQ(strfld(lines[r], 1).size(), 5u) << lines[r];
  }
}

// The whole road from the shipped file to the statistics, to the last bit.
// The expected figures were worked out independently, rounding every stored
// value and running sum to single precision and forming each product,
// difference, quotient and square root in double; forming the products in
// single precision instead changes several of them.
TEST(StatsSampleData, StatisticsOfTheShippedSeries) {
  testing::ScratchDir dir;
  // read_return_data is given no path, so the copy must carry this name in the current folder.
  dir.write("DATAZ", shipped_sample());
  screen::ScriptedBackend backend;
  screen::Screen io(backend);
  WorkingState ws;
  ws.vbls = 3;
  ws.obvs = 10;
  std::snprintf(ws.tmnam[1], sizeof ws.tmnam[1], "GOVT ");
  std::snprintf(ws.tmnam[2], sizeof ws.tmnam[2], "CORP ");
  std::snprintf(ws.tmnam[3], sizeof ws.tmnam[3], "SMALL");
  ReturnRecords records;
  screens::Failure failure;
  ASSERT_EQ(screens::read_return_data(io, records, failure), screens::Next::go_on);
  subdisk(records, ws);
  EXPECT_STREQ(ws.varnam[1], "GOVT ");
  EXPECT_STREQ(ws.varnam[3], "SMALL");
  // Percents become fractions, divided in double and only then rounded to single precision: 5.5
  // gives 0.055f.
  EXPECT_EQ(ws.spdat[1], static_cast<float>(5.5 / 100.0));     // 1948
  EXPECT_EQ(ws.spdat[10], static_cast<float>(-10.8 / 100.0));  // 1957
  EXPECT_EQ(ws.tbldat[10], static_cast<float>(3.14 / 100.0));

  // The cross-product sums as the correlations take them, before their
  // division into covariances.
  const Statistics s = statistics(returns_of(ws));
  const InvestmentMatrix sums = subvar(returns_of(ws), s.avgdat);

  EXPECT_EQ(s.avgdat[1], 0x1.2fec5ap-6f);
  EXPECT_EQ(s.avgdat[2], 0x1.619116p-6f);
  EXPECT_EQ(s.avgdat[3], 0x1.0d2b2cp-3f);
  EXPECT_EQ(s.spavg, 0x1.6b313cp-3f);
  EXPECT_EQ(s.tblavg, 0x1.07f23cp-6f);
  EXPECT_EQ(s.spvar, 0x1.18b324p-5f);
  EXPECT_EQ(s.tblvar, 0x1.bb5b08p-15f);
  EXPECT_EQ(s.riskprem, 0x1.4a32f4p-3f);
  EXPECT_EQ(s.beta[1], -0x1.cdef66p-7f);
  EXPECT_EQ(s.beta[2], -0x1.8820e0p-6f);
  EXPECT_EQ(s.beta[3], 0x1.24a91ep+0f);
  // Alpha is the mean less the bill mean and beta times the premium: 0.01855 - (0.01611 - 0.01410
  // x 0.16123) = 0.00471.
  EXPECT_EQ(s.alpha[1], 0x1.34dd1cp-8f);
  EXPECT_EQ(s.alpha[2], 0x1.31afd0p-7f);
  EXPECT_EQ(s.alpha[3], -0x1.1a9eb8p-4f);
  EXPECT_EQ(sums[1][1], 0x1.35bfc6p-6f);
  EXPECT_EQ(sums[1][2], 0x1.0c517ep-6f);
  EXPECT_EQ(sums[1][3], 0x1.55e212p-7f);
  EXPECT_EQ(sums[2][2], 0x1.148eeap-6f);
  EXPECT_EQ(sums[2][3], 0x1.1f2594p-12f);
  EXPECT_EQ(sums[3][3], 0x1.d70b56p-2f);
  // Each correlation is a cross sum over the root of its two diagonal sums: 0.01638 / sqrt(0.01891
  // x 0.01688) = 0.917.
  EXPECT_EQ(s.cordat[1][2], 0x1.d5608ep-1f);
  EXPECT_EQ(s.cordat[1][3], 0x1.ca427cp-4f);
  EXPECT_EQ(s.cordat[2][3], 0x1.975548p-9f);
}

}  // namespace
}  // namespace qv::stats
