// The RECOMMENDED PORTFOLIO screen on the three-investment plan within a
// client's limits: its positions, the rate's source, each note, the money
// put into the portfolio (whole units included), a client without money,
// and the capture, record and CSV text it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "optimiser/plan_sets.h"
#include "optimiser_plan_fixture.h"
#include "screens/plan_results.h"
#include "screens/recommended_screen.h"
#include "support/capture_image.h"
#include "support/client_settings.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

namespace qv::screens {
namespace {

using testing::PlanRig;

// The client of most tests (testing::recommendation_client).
SettingsEntries sample_client() { return testing::recommendation_client(); }

// The plan's sets formed within the client's limits, as the plan stage
// forms them, then the screen shown and its key pressed.
struct Shown {
  testing::ScratchDir scratch;
  PlanRig rig;
  const screen::ScreenModel* screen = nullptr;

  explicit Shown(const SettingsEntries& settings, const char* mm_return = "") {
    rig.plan = testing::three_investment_plan();
    testing::fixture_statistics(rig.ws, testing::three_investments());  // T-bill mean 5%
    std::snprintf(rig.plan.mmpcnt, sizeof rig.plan.mmpcnt, "%s", mm_return);
    rig.ctx.settings = testing::settings_of(settings);
    optimiser::SetsRequest request;
    request.limits = optimiser::weight_limits(*rig.ctx.settings, 3);
    EXPECT_TRUE(optimiser::plan_sets(rig.plan, optimiser::ReturnsRank::full, request).formed);
    rig.keys().type("x");
    const optimiser::PlanRecommendation recommendation = optimiser::plan_recommendation(rig.plan, rig.ws, *rig.ctx.settings);
    // The run makes the page's record and the CSV from the value the screen draws.
    record_recommendation(rig.plan, recommendation, rig.ctx.record, rig.ctx.recommended_csv);
    EXPECT_FALSE(rig.session.run([&] { recommended_portfolio_screen(rig.ctx, recommendation); }));
    EXPECT_EQ(rig.keys().pending(), 0u);
    if (rig.keys().snapshots.size() == 1u) screen = &rig.keys().snapshots[0];
  }

  // `count` characters of line y from column x, as the screen waited for its key.
  std::string at(int x, int y, int count) const {
    return screen->line_text(y).substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(count));
  }
  std::string line(int y) const { return screen->line_text(y); }
  const report::Recommendation& record() const { return *rig.ctx.record.recommendation; }
};

// A cell of money on the screen, read back in cents.
long long cents_at(const Shown& s, int first, int last, int y) {
  const std::string text = s.at(first, y, last - first + 1);
  double value = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%lf", &value), 1) << "line " << y << ": '" << text << "'";
  return std::llround(value * 100.0);
}

TEST(RecommendedScreen, PositionsOfEveryPart) {
  const Shown s(sample_client(), "4.5");
  ASSERT_NE(s.screen, nullptr);
  EXPECT_EQ(s.line(1), std::string("RECOMMENDED PORTFOLIO") + std::string(19, ' ') + "RATE  4.50% (MM RETURN)" +
                           std::string(17, ' '));
  EXPECT_EQ(s.line(3).substr(0, 29), "        TANGENCY  RECOMMENDED");
  EXPECT_EQ(s.at(1, 4, 6), "RETURN");
  EXPECT_EQ(s.at(1, 5, 4), "RISK");
  EXPECT_EQ(s.at(1, 6, 6), "SHARPE");
  const report::Recommendation& r = s.record();
  char text[16];
  std::snprintf(text, sizeof text, "%6.2f%%", r.tangency_return_pct);
  EXPECT_EQ(s.at(10, 4, 7), text);
  std::snprintf(text, sizeof text, "%6.2f%%", r.risk_pct);
  EXPECT_EQ(s.at(23, 5, 7), text);
  std::snprintf(text, sizeof text, "%6.2f", r.sharpe);
  EXPECT_EQ(s.at(24, 6, 6), text);
  EXPECT_EQ(s.line(7), "NO TARGET - THE TANGENCY PORTFOLIO" + std::string(46, ' '));
  EXPECT_EQ(s.line(8), std::string(80, ' ')) << "the tangency portfolio holds no money market";
  EXPECT_EQ(s.line(9),
            "NAME  TANGENCY % WEIGHT %        AMOUNT          HELD         TRADE        UNITS");
  EXPECT_EQ(s.at(1, 10, 5), "ALPHA");
  EXPECT_EQ(s.at(1, 12, 5), "CHASE");
  EXPECT_EQ(s.at(1, 13, 9), "MONEY MKT");
  // The tangency portfolio's column holds each investment's weight, and
  // nothing on the money market's line, which T does not hold.
  for (int y = 10; y <= 12; ++y) EXPECT_NE(s.at(10, y, 7), std::string(7, ' ')) << y;
  EXPECT_EQ(s.at(10, 13, 7), std::string(7, ' '));
  EXPECT_EQ(s.at(1, 14, 5), "TOTAL");
  EXPECT_EQ(s.at(1, 15, 80), std::string(80, ' '));
  EXPECT_EQ(s.at(27, 14, 13), "      2000.00");
  EXPECT_EQ(s.at(41, 14, 13), "      1700.00");
  EXPECT_EQ(s.at(55, 14, 13), "       300.00");
  EXPECT_EQ(s.at(30, 23, 24), "PRESS RETURN TO CONTINUE");

  // The screen is captured before its prompt; the record and the CSV text
  // are left for the run's end.
  EXPECT_EQ(s.scratch.read("alocdump"), testing::capture_image(*s.screen, 23));
  ASSERT_TRUE(s.rig.ctx.recommended_csv.has_value());
  EXPECT_EQ(s.rig.ctx.recommended_csv->substr(0, 71),
            "ITEM,TANGENCY,RECOMMENDED,TARGET,AMOUNT,HELD,TRADE,UNITS,WEIGHT AFTER %");
  EXPECT_NE(s.rig.ctx.recommended_csv->find("\r\nRATE %,4.5000,"), std::string::npos);
}

// What the table shows is the client's money put into the weights shown and
// held after the trades: each row reads HELD + TRADE = AMOUNT, each AMOUNT
// within a cent of its weight's share of 2,000.00 (within a unit for a priced
// row, which trades whole units), the money market holding what is left, the
// column adding up to the total exactly and the trades to the new money.
TEST(RecommendedScreen, TheMoneyAddsUpAndPricedRowsTradeWholeUnits) {
  const Shown s(sample_client());
  ASSERT_NE(s.screen, nullptr);
  const long long price[4] = {0, 0, 2550, 1000};  // cents per unit
  // The weights shown have two decimals: 0.005% of 2,000.00 is 0.10.
  const double shown_weight = 10.0;
  long long amounts = 0, trades = 0;
  double weights = 0;
  for (int i = 1; i <= 4; ++i) {
    const int y = 9 + i;  // the money market's line last
    const double weight = std::atof(s.at(18, y, 8).c_str());
    weights += weight;
    EXPECT_GE(weight, 0.0);
    if (i < 4) {
      EXPECT_LE(weight, 60.0);
    }
    const long long amount = cents_at(s, 27, 39, y), held = cents_at(s, 41, 53, y), trade = cents_at(s, 55, 67, y);
    EXPECT_EQ(held + trade, amount) << "line " << y;
    EXPECT_GE(amount, 0) << "line " << y;
    amounts += amount;
    trades += trade;
    const double off = std::fabs(static_cast<double>(amount) - weight / 100.0 * 200000.0);
    if (i < 4 && price[i] != 0) {
      const long long units = std::atoll(s.at(69, y, 12).c_str());
      EXPECT_EQ(trade, units * price[i]) << y;
      EXPECT_LT(off, static_cast<double>(price[i]) + shown_weight) << "within one unit of the target, line " << y;
    } else if (i < 4) {
      EXPECT_LE(off, 1.0 + shown_weight) << y;
      EXPECT_EQ(s.at(69, y, 12), std::string(12, ' ')) << "no price, no units";
    }
  }
  EXPECT_NEAR(weights, 100.0, 0.02);
  EXPECT_EQ(cents_at(s, 41, 53, 13), 20000);
  EXPECT_EQ(amounts, 200000) << "the money market takes what is left";
  EXPECT_EQ(cents_at(s, 27, 39, 14), 200000);
  EXPECT_EQ(trades, 30000) << "the trades add up to the new money";
  EXPECT_EQ(cents_at(s, 55, 67, 14), 30000);
}

// A figure exactly as wide as its column shows whole; one wider shows as
// asterisks there, never running into the column before. Units of a price of
// 0.0001: 100,000,000.00 new money puts 12 digits of them in ALPHA, four
// times 999,999,999 puts 13. A whole holding of 999,999,999.99 sold (all in
// the money market at a rate of 50%) is a TRADE of 13 characters.
TEST(RecommendedScreen, AFigureAsWideAsItsColumnShowsAndOneWiderShowsAsterisks) {
  const struct {
    std::vector<InvestmentEntries> investments;
    const char* mm_held;
    const char* new_money;
    const char* mm_return;
    int x, width;  // ALPHA's cell
    bool fits;
  } cases[] = {
      {{{"ALPHA", "", "", "", "0.0001"}, {"BRAVO", "", "", "", ""}, {"CHASE", "", "", "", ""}}, "", "100000000", "", 69,
       12, true},
      {{{"ALPHA", "", "", "", "0.0001"}, {"BRAVO", "", "", "999999999", ""}, {"CHASE", "", "", "999999999", ""}},
       "999999999", "999999999", "", 69, 12, false},
      {{{"ALPHA", "", "", "999999999.99", ""}, {"BRAVO", "", "", "", ""}, {"CHASE", "", "", "", ""}}, "", "", "50", 55,
       13, true},
  };
  for (const auto& c : cases) {
    SettingsEntries client;
    client.investments = c.investments;
    client.mm_held = c.mm_held;
    client.new_money = c.new_money;
    const Shown s(client, c.mm_return);
    ASSERT_NE(s.screen, nullptr);
    const std::string cell = s.at(c.x, 10, c.width);
    EXPECT_EQ(s.at(c.x - 1, 10, 1), " ") << "nothing runs into the column before: " << cell;
    if (c.fits) {
      EXPECT_EQ(cell.find_first_of(" *"), std::string::npos) << "the whole column, no asterisk: '" << cell << "'";
    } else {
      EXPECT_EQ(cell, std::string(static_cast<std::size_t>(c.width), '*'));
    }
    for (int y = 10; y <= 14; ++y) {
      EXPECT_EQ(s.at(40, y, 1), " ") << "line " << y;
      EXPECT_EQ(s.at(54, y, 1), " ") << "line " << y;
    }
  }
}

// A holding that is not a whole number of units, none of it wanted: CHASE's
// 505.00 at 10.00 (50.5 units) cannot be sold to 0 in whole units, so the
// whole holding goes and UNITS says so; AMOUNT is what is left, 0.00.
TEST(RecommendedScreen, AWholeHoldingSoldShowsSellAll) {
  SettingsEntries settings = sample_client();
  settings.investments[2].held = "505";
  const Shown s(settings, "50");  // nothing returns more than 50%: all money market
  ASSERT_NE(s.screen, nullptr);
  EXPECT_EQ(s.at(69, 12, 12), "    SELL ALL");
  EXPECT_EQ(s.at(55, 12, 13), "      -505.00");
  EXPECT_EQ(s.at(27, 12, 13), "         0.00");
  EXPECT_EQ(s.at(27, 13, 13), "      2005.00") << "the money market holds all";
  EXPECT_TRUE(s.record().rows[2].sells_all);
  EXPECT_NE(s.rig.ctx.recommended_csv->find("\r\nCHASE,,0.0000,0.00,0.00,505.00,-505.00,-50.500000,0.0000\r\n"),
            std::string::npos)
      << *s.rig.ctx.recommended_csv;
}

TEST(RecommendedScreen, TheRateIsTheTreasuryBillsMeanWithoutAMoneyMarketReturn) {
  for (const char* typed : {"", "     "}) {
    const Shown s(sample_client(), typed);
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.at(41, 1, 23), "RATE  5.00% (TBL MEAN) ");
    EXPECT_FALSE(s.record().rate_is_mm_return);
    EXPECT_DOUBLE_EQ(s.record().rate_pct, static_cast<double>(0.05f) * 100.0);
  }
}

struct NoteCase {
  const char* target_risk;
  const char* target_return;
  const char* mm_return;
  const char* note;  // line 7
  bool limits_note;  // line 8
};

// Each rule's note. The sets within 60% run from about 11.2% to 12.8%
// return and about 13% to 16.6% risk (the efficient sets report's figures).
TEST(RecommendedScreen, EachNote) {
  const NoteCase cases[] = {
      {"", "", "", "NO TARGET - THE TANGENCY PORTFOLIO", false},
      {"5", "", "", "TARGET RISK 5.00%", true},
      {"", "8", "", "TARGET RETURN 8.00%", true},
      {"", "4", "", "TARGET RETURN 4.00%", true},  // at or below the rate: all money market
      {"", "12.75", "", "TARGET RETURN 12.75%", false},
      {"40", "", "", "THE TARGET RISK IS ABOVE THE FRONTIER'S HIGHEST, ", false},
      {"", "30", "", "THE TARGET RETURN IS ABOVE THE FRONTIER'S HIGHEST, ", false},
      {"", "", "50", "NO PORTFOLIO RETURNS MORE THAN THE RATE - ALL IN THE MONEY MARKET", true},
  };
  for (const NoteCase& c : cases) {
    SettingsEntries settings = sample_client();
    settings.target_risk = c.target_risk;
    settings.target_return = c.target_return;
    const Shown s(settings, c.mm_return);
    ASSERT_NE(s.screen, nullptr);
    const std::string note = c.note;
    EXPECT_EQ(s.line(7).substr(0, note.size()), note) << c.target_risk << "/" << c.target_return;
    EXPECT_EQ(s.line(8).substr(0, 49), c.limits_note ? "LIMITS APPLY TO THE PART OUTSIDE THE MONEY MARKET"
                                                     : std::string(49, ' '))
        << note;
  }
}

// A target within reach is what the recommendation shows: its risk or its
// return; below the tangency portfolio's by a share of it, whose Sharpe
// ratio it keeps, above it on the frontier, with a lower ratio.
TEST(RecommendedScreen, TheTargetIsMet) {
  struct Case {
    const char* risk;
    const char* ret;
    int line;           // 4 RETURN, 5 RISK
    const char* shown;  // the recommendation's figure there
    bool keeps_ratio;
  };
  const Case cases[] = {{"5", "", 5, "  5.00%", true},
                        {"", "8", 4, "  8.00%", true},
                        {"15", "", 5, " 15.00%", false},
                        {"", "12.5", 4, " 12.50%", false}};
  for (const Case& c : cases) {
    SettingsEntries settings = sample_client();
    settings.target_risk = c.risk;
    settings.target_return = c.ret;
    const Shown s(settings);
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.at(23, c.line, 7), c.shown) << c.risk << c.ret;
    const report::Recommendation& r = s.record();
    if (c.keeps_ratio) {
      EXPECT_NEAR(r.sharpe, r.tangency_sharpe, 1e-6);
      EXPECT_NEAR((r.return_pct - r.rate_pct) / (r.tangency_return_pct - r.rate_pct), r.risk_pct / r.tangency_risk_pct, 1e-6)
          << "a share of T: return over the rate and risk scale alike";
    } else {
      EXPECT_LT(r.sharpe, r.tangency_sharpe);
      EXPECT_GT(r.risk_pct, r.tangency_risk_pct);
      EXPECT_GT(r.return_pct, r.tangency_return_pct);
    }
  }
}

TEST(RecommendedScreen, BeyondTheFrontierNamesItsHighestAndTakesSetTen) {
  SettingsEntries settings = sample_client();
  settings.target_return = "30";
  const Shown s(settings);
  ASSERT_NE(s.screen, nullptr);
  char note[80];
  std::snprintf(note, sizeof note, "THE TARGET RETURN IS ABOVE THE FRONTIER'S HIGHEST, %.2f%%",
                s.rig.plan.solution.sets.retrisk[10] * 100.0);
  EXPECT_EQ(s.line(7).substr(0, std::strlen(note)), note);
  for (int i = 1; i <= 3; ++i) {
    char weight[16];
    std::snprintf(weight, sizeof weight, "%8.2f", s.rig.plan.solution.sets.optport[i][10] * 100.0);
    EXPECT_EQ(s.at(18, 9 + i, 8), weight) << i;
  }
}

TEST(RecommendedScreen, WithoutATangencyAllIsInTheMoneyMarket) {
  const Shown s(sample_client(), "50");
  ASSERT_NE(s.screen, nullptr);
  EXPECT_FALSE(s.record().has_tangency);
  for (int y = 4; y <= 6; ++y) EXPECT_EQ(s.at(7, y, 10), std::string(10, ' ')) << "no tangency figures, line " << y;
  EXPECT_EQ(s.at(10, 10, 7), std::string(7, ' '));
  EXPECT_EQ(s.at(23, 4, 7), " 50.00%");
  EXPECT_EQ(s.at(23, 5, 7), "  0.00%");
  EXPECT_EQ(s.at(24, 6, 6), "   N/A") << "no risk, no Sharpe ratio";
  EXPECT_EQ(s.at(18, 10, 8), "    0.00");
  EXPECT_EQ(s.at(18, 13, 8), "  100.00");
  EXPECT_EQ(s.at(27, 13, 13), "      2000.00");
  // ALPHA is sold, CHASE's 500.00 is 50 units sold at 10.00.
  EXPECT_EQ(s.at(55, 10, 13), "     -1000.00");
  EXPECT_EQ(s.at(55, 12, 13), "      -500.00");
  EXPECT_EQ(s.at(69, 12, 12), "         -50");
  EXPECT_EQ(s.at(55, 13, 13), "      1800.00");
}

TEST(RecommendedScreen, NothingToInvestLeavesTheAmountsBlank) {
  SettingsEntries settings = sample_client();
  settings.new_money = "-1700";  // everything held withdrawn
  const Shown s(settings);
  ASSERT_NE(s.screen, nullptr);
  EXPECT_FALSE(s.record().invested);
  for (int y = 10; y <= 14; ++y) {
    EXPECT_EQ(s.at(27, y, 13), std::string(13, ' ')) << y;
    EXPECT_EQ(s.at(55, y, 26), std::string(26, ' ')) << y;
  }
  EXPECT_EQ(s.at(41, 10, 13), "      1000.00") << "what is held stays shown";
  EXPECT_EQ(s.at(41, 14, 13), "      1700.00");
  EXPECT_EQ(s.line(21), "NOTHING TO INVEST" + std::string(63, ' '));
}

}  // namespace
}  // namespace qv::screens
