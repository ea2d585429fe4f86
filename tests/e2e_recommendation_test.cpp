// The recommended portfolio of a client with settings, end to end: the real
// binary in tmux at 80 x 25 on the sample data. A new client given
// --settings whose settings hold
// holdings, prices, new money and a target risk sees the recommendation
// after the money-market screen, captured, and gets both CSV files; the same
// client again with Enter through every settings field sees the same.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace qv::testing {
namespace {

constexpr int kScreenBytes = 24 * 82;

class EndToEndRecommendation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(source_dir() / "data" / "DATAZ", dir_.path() / "DATAZ");
  }

  TmuxSession& start(const std::vector<std::string>& arguments) {
    session_ = std::make_unique<TmuxSession>(dir_.path(), QUORVANT_BINARY, arguments);
    EXPECT_EQ(session_->pane_size(), "80x25");
    EXPECT_TRUE(session_->wait_for("CLIENT FILE CODE")) << session_->capture();
    return *session_;
  }
  void wait(const std::string& text) { ASSERT_TRUE(session_->wait_for(text)) << session_->capture(); }

  // Code AB with SMALL, GOVT and CORP through the statistics screens; for
  // the second run the stored names are kept.
  void to_the_settings(bool stored) {
    TmuxSession& s = *session_;
    s.type("AB");
    s.send_keys({"Enter"});
    if (stored) {
      wait("FILE EXISTS - P)ROCEED or R)E-START ?");
      s.type("p");
      wait("NUMBER OF INVESTMENTS ?");
      s.send_keys({"Enter", "Enter", "Enter", "Enter"});
    } else {
      wait("NUMBER OF INVESTMENTS ?");
      s.type("3");
      s.send_keys({"Enter"});
      s.type("SMALL");  // a full field ends by itself
      s.type("GOVT");
      s.send_keys({"Enter"});
      s.type("CORP");
      s.send_keys({"Enter"});
    }
    wait("Any changes (y/n)?");
    s.type("n");
    wait("AVG. RETURN");
    s.send_keys({"Enter"});
    wait("COVARIANCE MATRIX");
    s.send_keys({"Enter"});
    wait("CORRELATION MATRIX");
    s.send_keys({"Enter"});
    wait("CLIENT SETTINGS FOR AB");
  }

  // Each settings field in order (MIN, MAX, HELD and PRICE of each
  // investment, then the money market held, the new money and the two
  // targets): the text typed, or Enter alone to keep what it shows.
  void settings_fields(const std::vector<std::string>& typed) {
    TmuxSession& s = *session_;
    for (const std::string& text : typed) {
      if (!text.empty()) s.type(text);
      s.send_keys({"Enter"});
    }
    ASSERT_TRUE(s.wait_for("PORTFOLIO'S EFFICIENT SETS")) << s.capture();
  }

  // Through the plan's screens with no money-market share, to the
  // recommendation; its lines as shown.
  std::vector<std::string> recommendation() {
    TmuxSession& s = *session_;
    EXPECT_TRUE(s.wait_for("Press any key to continue")) << s.capture();
    s.send_keys({"Enter"});
    EXPECT_TRUE(s.wait_for("OPTIMUM PORTFOLIOS")) << s.capture();
    EXPECT_TRUE(s.wait_for("PRESS RETURN TO CONTINUE")) << s.capture();
    s.send_keys({"Enter"});
    EXPECT_TRUE(s.wait_for("MM Portfolio :")) << s.capture();
    s.send_keys({"Enter", "Enter"});
    EXPECT_TRUE(s.wait_for("PRESS RETURN TO END")) << s.capture();
    s.send_keys({"Enter"});
    EXPECT_TRUE(s.wait_for("RECOMMENDED PORTFOLIO")) << s.capture();
    EXPECT_TRUE(s.wait_for("PRESS RETURN TO CONTINUE")) << s.capture();
    std::vector<std::string> lines = s.lines();
    s.send_keys({"Enter"});
    return lines;
  }

  // The models declined, the run's end.
  void to_the_end() {
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.wait_for("MODEL PORTFOLIO")) << s.capture();
    s.send_keys({"Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(s.wait_for("MORE MODELS y/n ?")) << s.capture();
    s.type("n");
    ASSERT_TRUE(s.wait_for("PRESS ANY KEY TO EXIT")) << s.capture();
    s.send_keys({"Enter"});
    ASSERT_EQ(s.wait_exit(), 0) << s.capture();
  }

  // The last screen of alocdump that starts with `title`, as its 24 lines
  // without trailing blanks.
  std::vector<std::string> captured(const std::string& title) const {
    const std::string dump = dir_.read("alocdump");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at + kScreenBytes <= dump.size(); at += kScreenBytes) {
      if (dump.compare(at, title.size(), title) != 0) continue;
      lines.clear();
      for (int y = 0; y < 24; ++y) {
        std::string line = dump.substr(at + static_cast<std::size_t>(y) * 82, 80);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
      }
    }
    return lines;
  }

  ScratchDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

// SMALL at most 60%; 1,000.00 held in SMALL, 510.00 in GOVT (20 units at
// 25.50), CORP at 10.00 a unit, 200.00 in the money market and 300.00 new
// money: 2,010.00 in all; a target risk of 10%.
const std::vector<std::string> kTyped = {"", "60", "1000", "", "", "", "510", "25.5", "", "", "", "10",
                                         "200", "300", "10", ""};

TEST_F(EndToEndRecommendation, AClientWithHoldingsPricesNewMoneyAndATargetRisk) {
  TmuxSession& s = start({"--settings"});
  ASSERT_NO_FATAL_FAILURE(to_the_settings(false));
  ASSERT_NO_FATAL_FAILURE(settings_fields(kTyped));
  const std::vector<std::string> shown = recommendation();
  ASSERT_NO_FATAL_FAILURE(to_the_end());

  ASSERT_GE(shown.size(), 23u);
  EXPECT_EQ(shown[0].substr(0, 21), "RECOMMENDED PORTFOLIO");
  // No money-market return typed: the Treasury bills' mean of the sample,
  // (0.81 + 1.10 + 1.20 + 1.49 + 1.66 + 1.82 + 0.86 + 1.57 + 2.46 + 3.14) / 10.
  EXPECT_EQ(shown[0].substr(40), "RATE  1.61% (TBL MEAN)");
  EXPECT_EQ(shown[6], "TARGET RISK 10.00%");
  EXPECT_EQ(shown[8], "NAME  TANGENCY % WEIGHT %        AMOUNT          HELD         TRADE        UNITS");
  EXPECT_EQ(shown[9].substr(0, 5), "SMALL");
  EXPECT_EQ(shown[12].substr(0, 9), "MONEY MKT");
  EXPECT_EQ(shown[13], "TOTAL                           2010.00       1710.00        300.00");
  // GOVT and CORP trade whole units at their prices, each within a unit
  // of the trade to its amount; SMALL trades in money.
  const double price[] = {0, 25.5, 10};
  for (int i = 0; i < 3; ++i) {
    const std::string& row = shown[static_cast<std::size_t>(9 + i)];
    ASSERT_GE(row.size(), 67u) << row;
    const double amount = std::stod(row.substr(26, 13)), held = std::stod(row.substr(40, 13)),
                 trade = std::stod(row.substr(54, 13));
    if (price[i] == 0) {
      EXPECT_NEAR(trade, amount - held, 0.001) << row;
      EXPECT_EQ(row.size(), 67u) << "no units: " << row;
    } else {
      const double units = std::stod(row.substr(68));
      EXPECT_NEAR(trade, units * price[i], 0.001) << row;
      EXPECT_LT(std::fabs(amount - held - trade), price[i]) << row;
    }
  }
  EXPECT_EQ(shown[22].substr(29), "PRESS RETURN TO CONTINUE");
  EXPECT_EQ(dir_.read("AB  5"), "AB   FILE \r\n1|3|SMALL|0.00|60.00|1000.00||GOVT |0.00|100.00|510.00|25.5|"
                                "CORP |0.00|100.00||10|200.00|300.00|10.00||");
  // The screen is captured before its prompt.
  std::vector<std::string> without_prompt(shown.begin(), shown.begin() + 24);
  without_prompt[22].clear();
  EXPECT_EQ(captured("RECOMMENDED PORTFOLIO"), without_prompt);

  ASSERT_TRUE(dir_.exists("AB.csv"));
  ASSERT_TRUE(dir_.exists("AB-recommended.csv"));
  const std::string csv = dir_.read("AB-recommended.csv");
  EXPECT_EQ(csv.substr(0, 51), "ITEM,TANGENCY,RECOMMENDED,AMOUNT,HELD,TRADE,UNITS\r\n");
  EXPECT_NE(csv.find("\r\nTOTAL,,,2010.00,1710.00,300.00,\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nRISK %,"), std::string::npos);
  EXPECT_NE(s.capture().find("Plan as CSV: AB.csv and AB-recommended.csv"), std::string::npos) << s.capture();
}

TEST_F(EndToEndRecommendation, TheSameClientAgainWithEnterThroughEveryField) {
  start({"--settings"});
  ASSERT_NO_FATAL_FAILURE(to_the_settings(false));
  ASSERT_NO_FATAL_FAILURE(settings_fields(kTyped));
  const std::vector<std::string> first = recommendation();
  ASSERT_NO_FATAL_FAILURE(to_the_end());
  const std::string settings = dir_.read("AB  5");
  const std::string csv = dir_.read("AB-recommended.csv");
  const std::string sets = dir_.read("AB.csv");

  start({});  // the client's file 5 brings the settings screen
  ASSERT_NO_FATAL_FAILURE(to_the_settings(true));
  ASSERT_NO_FATAL_FAILURE(settings_fields(std::vector<std::string>(kTyped.size())));
  EXPECT_EQ(recommendation(), first);
  ASSERT_NO_FATAL_FAILURE(to_the_end());
  EXPECT_EQ(dir_.read("AB  5"), settings) << "the stored figures kept";
  EXPECT_EQ(dir_.read("AB-recommended.csv"), csv);
  EXPECT_EQ(dir_.read("AB.csv"), sets);
}

}  // namespace
}  // namespace qv::testing
