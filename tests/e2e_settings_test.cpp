// The real binary in tmux at 80 x 25 with client settings: a new client
// given --settings types limits (every refusal at its field seen once),
// plans within them and keeps them in its settings file; the same client
// again without the option sees them, keeps them with Enter and gets the
// same plan; a settings file that cannot be read starts the screen blank. A
// client with holdings, prices, new money and a target risk sees the
// recommended portfolio and gets both CSV files, and the same again with
// Enter through every field of every screen; each rule of the whole set is
// held at its field.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

constexpr int kSettingsFields = 3 * 4 + 4;  // three investments, then four

class EndToEndSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
  }

  TmuxSession& start(const std::vector<std::string>& arguments) {
    session_ = std::make_unique<TmuxSession>(dir_.path(), QUORVANT_BINARY, arguments);
    EXPECT_EQ(session_->pane_size(), "80x25");
    wait("CLIENT FILE CODE");
    return *session_;
  }
  void wait(const std::string& text) { ASSERT_TRUE(session_->wait_for(text)) << session_->capture(); }
  void enter() { session_->send_keys({"Enter"}); }
  // Types `text` and Enter into a field, then waits for `message` on line 25.
  void refused(const std::string& text, const std::string& message) {
    session_->type(text);
    enter();
    ASSERT_TRUE(session_->wait_for([&](const std::string&) { return session_->line(25).rfind(message, 0) == 0; }))
        << message << "\n" << session_->capture();
  }

  // Code LS with GOVT, CORP and SMALL through the statistics screens; for
  // the second run the stored names are kept.
  void up_to_the_settings(bool stored) {
    TmuxSession& s = *session_;
    s.type("LS");
    enter();
    if (stored) {
      wait("FILE EXISTS - P)ROCEED or R)E-START ?");
      s.type("p");
      wait("NUMBER OF INVESTMENTS ?");
      s.send_keys({"Enter", "Enter", "Enter", "Enter"});
    } else {
      wait("NUMBER OF INVESTMENTS ?");
      s.type("3");
      enter();
      s.type("GOVT");
      enter();
      s.type("CORP");
      enter();
      s.type("SMALL");
    }
    wait("Any changes (y/n)?");
    s.type("n");
    wait("AVG. RETURN");
    enter();
    wait("COVARIANCE MATRIX");
    enter();
    wait("CORRELATION MATRIX");
    enter();
    wait("CLIENT SETTINGS FOR LS");
  }

  // From the settings screen's end to the end of the run, the recommended
  // portfolio's screen included, `share` and `ret` typed at the money-market
  // screen's fields; the optimum portfolios screen's lines, the money-market
  // screen's line as its return field waits, and the efficient sets
  // report's line 20.
  void to_the_end(const std::string& share = "", const std::string& ret = "") {
    TmuxSession& s = *session_;
    wait("PORTFOLIO'S EFFICIENT SETS");
    wait("Press any key to continue");
    sets_line_ = s.line(20);
    enter();
    wait("OPTIMUM PORTFOLIOS");
    wait("PRESS RETURN TO CONTINUE");
    portfolios_.clear();
    for (int y = 1; y <= 14; ++y) portfolios_.push_back(s.line(y));
    enter();
    wait("MM Portfolio :");
    s.type(share);
    enter();
    wait("MM Return :");
    for (const std::string& line : s.lines())
      if (line.rfind("MM Portfolio :", 0) == 0) mm_line_ = line;
    s.type(ret);
    enter();
    wait("PRESS RETURN TO END");
    enter();
    wait("RECOMMENDED PORTFOLIO");
    wait("PRESS RETURN TO CONTINUE");
    recommended_ = s.lines();
    enter();
    wait("MODEL PORTFOLIO");
    s.send_keys({"Enter", "Enter", "Enter", "Enter"});
    wait("MORE MODELS y/n ?");
    s.type("n");
    wait("PRESS ANY KEY TO EXIT");
    enter();
    ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
  std::string sets_line_;
  std::string mm_line_;
  std::vector<std::string> portfolios_;
  std::vector<std::string> recommended_;  // the recommendation's lines as shown

  // A new client given --settings types each text of `fields` and Enter,
  // then runs to the end.
  TmuxSession& typed_settings_run(const char* const (&fields)[kSettingsFields]) {
    TmuxSession& s = start({"--settings"});
    up_to_the_settings(false);
    for (const char* text : fields) {
      s.type(text);
      enter();
    }
    to_the_end();
    return s;
  }
};

TEST_F(EndToEndSettings, ANewClientsLimitsThenTheSameClientAgainWithoutTheOption) {
  TmuxSession& s = start({"--settings"});
  up_to_the_settings(false);
  EXPECT_EQ(s.line(3).substr(0, 39), "NAME    MEAN %   S.D. %   MIN %   MAX %");
  EXPECT_EQ(s.line(22), "LIMITS IN PERCENT OF THE PORTFOLIO. BLANK MIN IS 0, BLANK MAX IS 100.");

  // GOVT: every refusal of a field once, then 20 to 50.
  refused("abc", "NOT A NUMBER - PLEASE RE-ENTER");
  refused("101", "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER");
  s.type("20");
  enter();
  refused("10", "MAX IS BELOW MIN - PLEASE RE-ENTER");
  s.type("50");
  enter();
  refused("-5", "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER");
  refused("1000000000", "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER");
  enter();
  refused("0", "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER");
  refused("1.23456", "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER");
  enter();
  // CORP at most 60, SMALL at most 30.
  s.send_keys({"Enter"});
  s.type("60");
  s.send_keys({"Enter", "Enter", "Enter", "Enter"});
  s.type("30");
  s.send_keys({"Enter", "Enter", "Enter", "Enter", "Enter"});
  refused("-1", "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER");
  // Both targets: refused at TARGET RETURN, where a blank keeps the risk.
  s.type("8");
  enter();
  refused("9", "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER");
  EXPECT_EQ(s.line(4).substr(26), "20      50") << "every figure kept";
  enter();
  to_the_end();

  EXPECT_EQ(sets_line_.substr(16), "EFFICIENT SETS WITHIN THE CLIENT'S LIMITS");
  EXPECT_EQ(portfolios_[0].substr(62), "LIMITS");
  EXPECT_EQ(s.line(2), "Plan as CSV: LS.csv and LS-recommended.csv");
  EXPECT_EQ(s.line(4), "Client files: LS  1 to LS  5");
  EXPECT_EQ(dir_.read("LS  5"),
            "LS   FILE \r\n2|3|GOVT |20.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||8.00||||");
  struct stat before {};
  ASSERT_EQ(::stat((dir_.path() / "LS  5").c_str(), &before), 0);
  const std::vector<std::string> first_plan = portfolios_;

  // Again, without the option: the stored figures, Enter through them.
  TmuxSession& again = start({});
  up_to_the_settings(true);
  EXPECT_EQ(again.line(4).substr(26), "20.00   50.00") << again.capture();
  EXPECT_EQ(again.line(5).substr(26), "0.00    60.00");
  EXPECT_EQ(again.line(6).substr(26), "0.00    30.00");
  EXPECT_EQ(again.line(18).substr(31, 6), "8.00  ");
  for (int i = 0; i < kSettingsFields; ++i) enter();
  to_the_end();
  EXPECT_EQ(portfolios_, first_plan) << "the same plan";
  EXPECT_EQ(again.line(4), "Client files: LS  1 to LS  5");
  struct stat after {};
  ASSERT_EQ(::stat((dir_.path() / "LS  5").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not rewritten";
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(EndToEndSettings, ASettingsFileThatCannotBeReadStartsBlank) {
  start({"--settings"});
  up_to_the_settings(false);
  for (int i = 0; i < kSettingsFields; ++i) enter();
  to_the_end();
  // Another layout: the next run, without the option, opens blank.
  const std::string bad = "LS   FILE \r\n7|3|GOVT |10.00|50.00|||CORP |0.00|60.00|||SMALL|0.00|30.00|||||||\r\n";
  dir_.write("LS  5", bad);
  start({});
  up_to_the_settings(true);
  ASSERT_TRUE(session_->wait_for([&](const std::string&) {
    return session_->line(24).rfind("LS  5 COULD NOT BE READ - ITS SETTINGS START BLANK", 0) == 0;
  })) << session_->capture();
  EXPECT_EQ(session_->line(4), "GOVT      1.86     4.58") << "every field blank";
  // Minimums over 100 refused at the MIN that takes them there, and mended
  // there.
  session_->type("60");
  enter();
  EXPECT_EQ(dir_.read("LS  5"), bad) << "kept until the screen is completed";
  session_->send_keys({"Enter", "Enter", "Enter"});
  refused("60", "MINIMUMS WOULD ADD UP TO 120.00% - PLEASE RE-ENTER");
  EXPECT_EQ(session_->line(24).rfind("LS  5 COULD NOT BE READ - ITS SETTINGS START BLANK", 0), 0u)
      << "line 24 still says so, beside the field's own message";
  for (int i = 0; i < kSettingsFields - 4; ++i) enter();
  to_the_end();
  EXPECT_EQ(dir_.read("LS  5"),
            "LS   FILE \r\n2|3|GOVT |60.00|100.00|||CORP |0.00|100.00|||SMALL|0.00|100.00|||||||||");
  EXPECT_EQ(dir_.read("LS  5.old"), bad) << "the file that could not be read, kept";
  EXPECT_EQ(session_->line(5), "Old settings: LS  5.old (the settings file that could not be read)");
}

// The last screen of a capture file that starts with `title`, as its 24
// lines without trailing blanks.
std::vector<std::string> last_captured(const std::string& dump, const std::string& title) {
  constexpr std::size_t kScreenBytes = 24 * 82;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at + kScreenBytes <= dump.size(); at += kScreenBytes) {
    if (dump.compare(at, title.size(), title) != 0) continue;
    lines.clear();
    for (std::size_t y = 0; y < 24; ++y) {
      std::string line = dump.substr(at + y * 82, 80);
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
  }
  return lines;
}

// GOVT: 510.00 held (20 units at 25.50); CORP at 10.00 a unit; SMALL at
// most 60%, 1,000.00 held; 200.00 in the money market and 300.00 new money,
// 2,010.00 in all; a target risk of 10%. Each field's text, then Enter.
const char* const kHoldings[kSettingsFields] = {"", "", "510", "25.5", "", "", "", "10",
                                                "", "60", "1000", "", "200", "300", "10", ""};

TEST_F(EndToEndSettings, AClientWithHoldingsPricesNewMoneyAndATargetRisk) {
  TmuxSession& s = typed_settings_run(kHoldings);

  const std::vector<std::string>& shown = recommended_;
  ASSERT_GE(shown.size(), 23u);
  // No money-market return typed: the Treasury bills' mean of the sample,
  // (0.81 + 1.10 + 1.20 + 1.49 + 1.66 + 1.82 + 0.86 + 1.57 + 2.46 + 3.14) / 10.
  EXPECT_EQ(shown[0], "RECOMMENDED PORTFOLIO                   RATE  1.61% (TBL MEAN)");
  EXPECT_EQ(shown[6], "TARGET RISK 10.00%");
  EXPECT_EQ(shown[8], "NAME  TANGENCY % WEIGHT %        AMOUNT          HELD         TRADE        UNITS");
  EXPECT_EQ(shown[11].substr(0, 5), "SMALL");
  EXPECT_EQ(shown[12].substr(0, 9), "MONEY MKT");
  EXPECT_EQ(shown[13], "TOTAL                           2010.00       1710.00        300.00");
  // Each row holds after its trade what it held and the trade. GOVT and
  // CORP trade whole units at their prices, each ending within a unit of its
  // weight's share of 2,010.00 (shown to two decimals); SMALL trades in money.
  const double price[] = {25.5, 10, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& row = shown[9 + i];
    ASSERT_GE(row.size(), 67u) << row;
    const double weight = std::stod(row.substr(17, 8)), amount = std::stod(row.substr(26, 13)),
                 held = std::stod(row.substr(40, 13)), trade = std::stod(row.substr(54, 13));
    EXPECT_NEAR(held + trade, amount, 0.001) << row;
    const double off = std::fabs(amount - weight / 100 * 2010);
    if (price[i] == 0) {
      EXPECT_LE(off, 0.11) << row;
      EXPECT_EQ(row.size(), 67u) << "no units: " << row;
    } else {
      EXPECT_NEAR(trade, std::stod(row.substr(68)) * price[i], 0.001) << row;
      EXPECT_LT(off, price[i] + 0.1) << row;
    }
  }
  EXPECT_EQ(shown[22].substr(29), "PRESS RETURN TO CONTINUE");
  // Captured before its prompt.
  std::vector<std::string> without_prompt(shown.begin(), shown.begin() + 24);
  without_prompt[22].clear();
  EXPECT_EQ(last_captured(dir_.read("alocdump"), "RECOMMENDED PORTFOLIO"), without_prompt);

  EXPECT_EQ(dir_.read("LS  5"), "LS   FILE \r\n2|3|GOVT |0.00|100.00|510.00|25.5|CORP |0.00|100.00||10|"
                                "SMALL|0.00|60.00|1000.00||200.00|300.00|10.00||||");
  ASSERT_TRUE(dir_.exists("LS.csv"));
  const std::string csv = dir_.read("LS-recommended.csv");
  EXPECT_EQ(csv.substr(0, 73), "ITEM,TANGENCY,RECOMMENDED,TARGET,AMOUNT,HELD,TRADE,UNITS,WEIGHT AFTER %\r\n");
  EXPECT_NE(csv.find("\r\nRATE %,1.6110,,,,,,,\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nTOTAL,,,2010.00,2010.00,1710.00,300.00,,\r\n"), std::string::npos) << csv;
  EXPECT_EQ(s.line(2), "Plan as CSV: LS.csv and LS-recommended.csv");
}

// The money-market screen's entries are kept with the settings: the same
// client again, Enter through every field of every screen, sees the same
// recommendation and leaves the same three files, byte for byte.
TEST_F(EndToEndSettings, TheSameClientAgainWithEnterThroughEveryField) {
  TmuxSession& s = start({"--settings"});
  up_to_the_settings(false);
  for (const char* text : kHoldings) {
    s.type(text);
    enter();
  }
  to_the_end("40", "4.25");
  const std::vector<std::string> first = recommended_;
  EXPECT_EQ(first[0], "RECOMMENDED PORTFOLIO                   RATE  4.25% (MM RETURN)");
  const std::string settings = dir_.read("LS  5"), csv = dir_.read("LS-recommended.csv"), sets = dir_.read("LS.csv");
  EXPECT_EQ(settings.substr(settings.size() - 9), "|40|4.25|");

  start({});  // the client's file 5 brings the settings screen
  up_to_the_settings(true);
  for (int i = 0; i < kSettingsFields; ++i) enter();
  to_the_end();
  EXPECT_EQ(mm_line_.substr(0, 20), "MM Portfolio :    40") << mm_line_;
  EXPECT_NE(mm_line_.find("MM Return :    4.25"), std::string::npos) << mm_line_;
  EXPECT_EQ(recommended_, first);
  EXPECT_EQ(dir_.read("LS  5"), settings) << "the stored figures kept";
  EXPECT_EQ(dir_.read("LS-recommended.csv"), csv);
  EXPECT_EQ(dir_.read("LS.csv"), sets);
}

// Each rule of the whole set at the field where it becomes known, mended
// there with no start again, beside the two-decimal rule and a money field
// with grouping commas.
TEST_F(EndToEndSettings, EachRuleOfTheSetAtItsFieldMendedThere) {
  TmuxSession& s = start({"--settings"});
  up_to_the_settings(false);
  // GOVT 40 to 50, 1,000.50 held.
  s.type("40");
  enter();
  s.type("50");
  enter();
  s.type("1,000.50");
  s.send_keys({"Enter", "Enter"});
  // CORP: a minimum that takes the minimums to 110%, then 30; at most 40.
  refused("70", "MINIMUMS WOULD ADD UP TO 110.00% - PLEASE RE-ENTER");
  refused("3.005", "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER");
  s.type("30");
  enter();
  s.type("40");
  enter();
  s.send_keys({"Enter", "Enter", "Enter"});
  // SMALL, the last row: a maximum that leaves the maximums at 95%, then 10.
  refused("5", "MAXIMUMS WOULD ADD UP TO 95.00% - PLEASE RE-ENTER");
  s.type("10");
  s.send_keys({"Enter", "Enter", "Enter"});
  // 12,000 in the money market after a third decimal refused.
  refused("12000.555", "AMOUNT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER");
  s.type("12,000");
  enter();
  // More taken out than the 13,000.50 held, then less.
  refused("-13000.51", "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER");
  s.type("-500");
  enter();
  s.type("4");
  enter();
  // A target return beside the target risk; a blank keeps the risk.
  refused("9", "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER");
  enter();
  to_the_end();
  EXPECT_EQ(recommended_[6], "TARGET RISK 4.00%");
  EXPECT_EQ(dir_.read("LS  5"), "LS   FILE \r\n2|3|GOVT |40.00|50.00|1000.50||CORP |30.00|40.00|||"
                                "SMALL|0.00|10.00|||12000.00|-500.00|4.00||||");
}

}  // namespace
}  // namespace qv::testing
