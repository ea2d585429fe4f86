// Client file 5: its bytes, its strict reading, and its writing as the fifth
// file of the client's set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

#include "clientfiles/client_files.h"
#include "clientfiles/settings_file.h"
#include "model/dos_lines.h"
#include "support/scratch_dir.h"

namespace qv::clientfiles {
namespace {

using testing::ScratchDir;

ClientSettings sample_settings() {
  ClientSettings s;
  s.investments = {{"S&P  ", "10", "", "1500.5", "12.3450"}, {"GOVT ", "", "60.5", "", ""},
                   {"CORP ", "5.125", "40", "0", " 7 "}};
  s.mm_held = "200";
  s.new_money = "-100.25";
  s.target_return = "8";
  return s;
}

const char* const kSampleRecord =
    "1|3|S&P  |10.00|100.00|1500.50|12.3450|GOVT |0.00|60.50|||CORP |5.13|40.00|0.00|7|200.00|-100.25||8.00|";

Lines file_lines(const std::string& record) { return split_dos_text("AB   FILE \r\n" + record); }

TEST(SettingsFile, TheRecordHoldsLimitsAmountsAndTargetsWithTwoDecimalsAndPricesAsTyped) {
  EXPECT_EQ(settings_record(sample_settings()), kSampleRecord);
  ClientSettings blank;
  blank.investments = {{"ALPHA", "", "", "", ""}};
  EXPECT_EQ(settings_record(blank), "1|1|ALPHA|0.00|100.00|||||||");
}

TEST(SettingsFile, AWrittenRecordReadsBackAsItsFigures) {
  const SettingsRead read = parse_settings(file_lines(kSampleRecord));
  ASSERT_TRUE(read.ok()) << read.reason;
  const ClientSettings& s = *read.settings;
  ASSERT_EQ(s.investments.size(), 3u);
  EXPECT_EQ(s.investments[0], (InvestmentSettings{"S&P  ", "10.00", "100.00", "1500.50", "12.3450"}));
  EXPECT_EQ(s.investments[2], (InvestmentSettings{"CORP ", "5.13", "40.00", "0.00", "7"}));
  EXPECT_EQ(s.mm_held, "200.00");
  EXPECT_EQ(s.new_money, "-100.25");
  EXPECT_EQ(s.target_risk, "");
  EXPECT_EQ(s.target_return, "8.00");
  // Written again, the same bytes.
  EXPECT_EQ(settings_record(s), kSampleRecord);
}

TEST(SettingsFile, RecordsThatBreakTheLayoutOrTheRulesGiveNoSettings) {
  const char* const bad[] = {
      "",                                                        // no record
      "2|1|ALPHA|0.00|100.00|||||||",                            // another layout
      "1|1|ALPHA|0.00|100.00||||||",                             // a field short
      "1|1|ALPHA|0.00|100.00||||||||",                           // a field over
      "1|1|ALPHA|0.00|100.00|||||||x",                           // text after the last bar
      "1|0||||",                                                 // no investment
      "1|11|ALPHA|0.00|100.00|||||||",                           // more than ten
      "1|+1|ALPHA|0.00|100.00|||||||",                           // a count with a sign
      "1|1||0.00|100.00|||||||",                                 // no name
      "1|1|ALPHAS|0.00|100.00|||||||",                           // a name too long
      "1|2|ALPHA|0.00|100.00|||ALPHA|0.00|100.00|||||||",        // a name twice
      "1|1|ALPHA|abc|100.00|||||||",                             // not a number
      "1|1|ALPHA|0.00|100.01|||||||",                            // a limit above 100
      "1|2|ALPHA|0.00|10.00|||BETA |20.00|10.00|||||||",         // a maximum below its minimum
      "1|2|ALPHA|60.00|100.00|||BETA |50.00|100.00|||||||",      // minimums above 100
      "1|2|ALPHA|0.00|40.00|||BETA |0.00|50.00|||||||",          // maximums below 100
      "1|1|ALPHA|0.00|100.00|-1.00||||||",                       // a negative amount
      "1|1|ALPHA|0.00|100.00||0|||||",                           // a price of 0
      "1|1|ALPHA|0.00|100.00||1.23456|||||",                     // five decimals
      "1|1|ALPHA|0.00|100.00|||||-1.00||",                       // a negative target
      "1|1|ALPHA|0.00|100.00|||||10.00|8.00|",                   // both targets
      "1|1|ALPHA|0.00|100.00|10.00||5.00|-20.00|||",             // a withdrawal beyond what is held
      "1|1|ALPHA|0.00|100.00|1e3||||||",                         // an exponent
  };
  for (const char* record : bad) {
    const SettingsRead read = parse_settings(file_lines(record));
    EXPECT_FALSE(read.ok()) << record;
    EXPECT_FALSE(read.reason.empty()) << record;
  }
  EXPECT_FALSE(parse_settings(Lines{}).ok());
  EXPECT_FALSE(parse_settings(Lines{"AB   FILE "}).ok());
}

WorkingState two_investments(const char* code, ClientFileNames& names) {
  WorkingState ws;
  ws.vbls = 2;
  std::strcpy(ws.varnam[1], "ALPHA");
  std::strcpy(ws.varnam[2], "BETA ");
  ws.avgdat[1] = 0.125f;
  ws.avgdat[2] = 0.05f;
  ws.covdat[1][1] = 0.0225f;
  ws.covdat[2][2] = 0.01f;
  ws.covdat[1][2] = 0.005f;
  std::strcpy(ws.namee, code);
  filenam(ws.namee, names);
  return ws;
}

TEST(SettingsFile, WrittenAsTheFifthOfTheSetBesideTheSameFourFiles) {
  ScratchDir plain;
  ClientFileNames names;
  WorkingState ws = two_investments("AB  ", names);
  char covar[60][10] = {};
  ASSERT_TRUE(save_client_files(ws, names, covar).ok());
  EXPECT_FALSE(plain.exists("AB  5"));
  std::string four[4];
  for (int f = 0; f < 4; ++f) four[f] = plain.read("AB  " + std::to_string(f + 1));

  ScratchDir with;
  ClientSettings settings;
  settings.investments = {{"ALPHA", "20", "70", "", ""}, {"BETA ", "", "", "", ""}};
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  for (int f = 0; f < 4; ++f) EXPECT_EQ(with.read("AB  " + std::to_string(f + 1)), four[f]) << f + 1;
  EXPECT_EQ(with.read("AB  5"), "AB   FILE \r\n1|2|ALPHA|20.00|70.00|||BETA |0.00|100.00|||||||");

  const SettingsRead back = read_settings_file("AB  5");
  ASSERT_TRUE(back.ok()) << back.reason;
  EXPECT_EQ(back.settings->investments[0].min, "20.00");
}

ino_t inode_of(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 ? st.st_ino : 0;
}

TEST(SettingsFile, AnUnchangedFileIsLeftAloneAndAChangedOneKeepsItsMode) {
  ScratchDir dir;
  ClientFileNames names;
  WorkingState ws = two_investments("AB  ", names);
  char covar[60][10] = {};
  ClientSettings settings;
  settings.investments = {{"ALPHA", "20", "", "", ""}, {"BETA ", "", "", "", ""}};
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  ASSERT_EQ(::chmod("AB  5", 0640), 0);
  const ino_t first = inode_of("AB  5");
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  EXPECT_EQ(inode_of("AB  5"), first);  // not replaced

  settings.investments[0].min = "25";
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  EXPECT_NE(inode_of("AB  5"), first);
  struct stat st {};
  ASSERT_EQ(::stat("AB  5", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_settings_file("AB  5").settings->investments[0].min, "25.00");
}

TEST(SettingsFile, AMissingFileGivesAReason) {
  ScratchDir dir;
  const SettingsRead read = read_settings_file("AB  5");
  EXPECT_FALSE(read.ok());
  EXPECT_FALSE(read.reason.empty());
}

}  // namespace
}  // namespace qv::clientfiles
