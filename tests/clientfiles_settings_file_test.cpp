// Client file 5: its bytes, its strict reading, and its writing as the fifth
// file of the client's set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

#include "clientfiles/client_files.h"
#include "clientfiles/settings_file.h"
#include "model/dos_lines.h"
#include "support/client_settings.h"
#include "support/scratch_dir.h"

namespace qv::clientfiles {
namespace {

using testing::ScratchDir;

ClientSettings sample_settings() {
  SettingsEntries s;
  s.investments = {{"S&P  ", "10", "", "1,500.5", "12.3450"}, {"GOVT ", "", "60.5", "", ""},
                   {"CORP ", "5.25", "40", "0", " 7 "}};
  s.mm_held = "200";
  s.new_money = "-100.25";
  s.target_return = "8";
  s.mm_share = "40";
  s.mm_return = "4.125";
  return testing::settings_of(s);
}

const char* const kSampleRecord =
    "2|3|S&P  |10.00|100.00|1500.50|12.345|GOVT |0.00|60.50|||CORP |5.25|40.00|0.00|7|200.00|-100.25||8.00|40|4.125|";

// An investment with no figures given.
InvestmentSettings unlimited(const char* name) { return {name, 0, kWholePercent, std::nullopt, std::nullopt}; }

Lines file_lines(const std::string& record) { return split_dos_text("AB   FILE \r\n" + record); }

TEST(SettingsFile, TheRecordHoldsLimitsAmountsAndTargetsWithTwoDecimalsAndPricesWithoutEndingZeros) {
  EXPECT_EQ(settings_record(sample_settings()), kSampleRecord);
  ClientSettings blank;
  blank.investments = {{"ALPHA", 0, kWholePercent, std::nullopt, std::nullopt}};
  EXPECT_EQ(settings_record(blank), "2|1|ALPHA|0.00|100.00|||||||||");
}

TEST(SettingsFile, AWrittenRecordReadsBackAsItsFigures) {
  const SettingsRead read = parse_settings(file_lines(kSampleRecord));
  ASSERT_TRUE(read.ok()) << read.reason;
  const ClientSettings& s = *read.settings;
  EXPECT_EQ(s, sample_settings());
  ASSERT_EQ(s.investments.size(), 3u);
  EXPECT_EQ(s.investments[0], (InvestmentSettings{"S&P  ", 1000, 10000, 150050, 123450}));
  EXPECT_EQ(s.investments[2], (InvestmentSettings{"CORP ", 525, 4000, 0, 70000}));
  EXPECT_EQ(s.mm_held, 20000);
  EXPECT_EQ(s.new_money, -10025);
  EXPECT_EQ(s.target_risk, std::nullopt);
  EXPECT_EQ(s.target_return, 800);
  EXPECT_EQ(s.money_market, (MoneyMarketEntries{"40", "4.125"}));
  // Written again, the same bytes.
  EXPECT_EQ(settings_record(s), kSampleRecord);
}

// A file written before the money-market entries were kept reads with them
// blank, and is written again in the newer layout.
TEST(SettingsFile, AFileOfTheFirstLayoutReadsWithItsMoneyMarketEntriesBlank) {
  const SettingsRead read = parse_settings(
      file_lines("1|2|S&P  |10.00|100.00|1500.50|12.3450|GOVT |0.00|60.50|||200.00|-100.25||8.00|"));
  ASSERT_TRUE(read.ok()) << read.reason;
  EXPECT_EQ(read.settings->money_market, MoneyMarketEntries{});
  EXPECT_EQ(read.settings->investments[0].price, 123450);
  EXPECT_EQ(settings_record(*read.settings),
            "2|2|S&P  |10.00|100.00|1500.50|12.345|GOVT |0.00|60.50|||200.00|-100.25||8.00|||");
}

// Ten investments (the most a file may hold, though a plan takes nine),
// each a figure binary does not hold exactly, read and written back exactly.
TEST(SettingsFile, TenInvestmentsOfFiguresBinaryDoesNotHold) {
  std::string record = "2|10|";
  for (int i = 0; i < 10; ++i)
    record += "F" + std::to_string(i) + "|0.28|10.01|1.01|" + (i % 2 ? "1.1001" : "0.0003") + "|";
  record += "0.29|||||";
  record += "|";
  const SettingsRead read = parse_settings(file_lines(record));
  ASSERT_TRUE(read.ok()) << read.reason;
  ASSERT_EQ(read.settings->investments.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const InvestmentSettings& f = read.settings->investments[static_cast<std::size_t>(i)];
    EXPECT_EQ(f, (InvestmentSettings{"F" + std::to_string(i), 28, 1001, 101, i % 2 ? 11001 : 3})) << i;
  }
  EXPECT_EQ(read.settings->mm_held, 29);
  EXPECT_EQ(settings_record(*read.settings), record);
}

TEST(SettingsFile, RecordsThatBreakTheLayoutOrTheRulesGiveNoSettings) {
  const char* const bad[] = {
      "",                                                        // no record
      "3|1|ALPHA|0.00|100.00|||||||||",                          // another layout
      "2|1|ALPHA|0.00|100.00|||||||",                            // layout 2 without its entries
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
      "1|2|ALPHA|0.00|100.00|||BETA |50.00|49.99|||||||",        // the same, by a hundredth
      "1|2|ALPHA|60.00|100.00|||BETA |50.00|100.00|||||||",      // minimums above 100
      "1|2|ALPHA|0.00|40.00|||BETA |0.00|50.00|||||||",          // maximums below 100
      "1|1|ALPHA|0.00|100.00|-1.00||||||",                       // a negative amount
      "1|1|ALPHA|0.00|100.00||0|||||",                           // a price of 0
      "1|1|ALPHA|0.00|100.00||1.23456|||||",                     // five decimals
      "1|1|ALPHA|0.00|100.00|||||-1.00||",                       // a negative target
      "1|1|ALPHA|0.00|100.00|||||10.00|8.00|",                   // both targets
      "1|1|ALPHA|0.00|100.00|10.00||5.00|-20.00|||",             // a withdrawal beyond what is held
      "1|1|ALPHA|0.00|100.00|1e3||||||",                         // an exponent
      "1|1|ALPHA|0.285|100.00|||||||",                           // a limit of three decimals
      "1|1|ALPHA|0.00|100.00|1.005||||||",                       // an amount of three decimals
      "1|1|ALPHA|0.00|100.00|||||10.125||",                      // a target of three decimals
      "1|1|ALPHA|0.00|100.00||1,2345|||||",                      // a price grouped wrongly
      "2|1|ALPHA|0.00|100.00|||||||101||",                       // a share above 100
      "2|1|ALPHA|0.00|100.00||||||||4.5%|",                      // a return that is not a number
      "2|1|ALPHA|0.00|100.00||||||||4.1255|",                    // more than its field holds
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
  settings.investments = {{"ALPHA", 2000, 7000, std::nullopt, std::nullopt}, unlimited("BETA ")};
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  for (int f = 0; f < 4; ++f) EXPECT_EQ(with.read("AB  " + std::to_string(f + 1)), four[f]) << f + 1;
  EXPECT_EQ(with.read("AB  5"), "AB   FILE \r\n2|2|ALPHA|20.00|70.00|||BETA |0.00|100.00|||||||||");

  const SettingsRead back = read_settings_file("AB  5");
  ASSERT_TRUE(back.ok()) << back.reason;
  EXPECT_EQ(*back.settings, settings);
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
  settings.investments = {{"ALPHA", 2000, kWholePercent, std::nullopt, std::nullopt}, unlimited("BETA ")};
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  ASSERT_EQ(::chmod("AB  5", 0640), 0);
  const ino_t first = inode_of("AB  5");
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  EXPECT_EQ(inode_of("AB  5"), first);  // not replaced

  settings.investments[0].min = 2500;
  ASSERT_TRUE(save_client_files(ws, names, covar, settings).ok());
  EXPECT_NE(inode_of("AB  5"), first);
  struct stat st {};
  ASSERT_EQ(::stat("AB  5", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_settings_file("AB  5").settings->investments[0].min, 2500);
}

TEST(SettingsFile, AMissingFileGivesAReason) {
  ScratchDir dir;
  const SettingsRead read = read_settings_file("AB  5");
  EXPECT_FALSE(read.ok());
  EXPECT_FALSE(read.reason.empty());
}

}  // namespace
}  // namespace qv::clientfiles
