// The plan's CSV texts: RFC 4180 cells and rows, the ten sets' file with and
// without the money-market mix, and the recommendation's file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "plantext/csv_text.h"
#include "plantext/recommended_csv.h"
#include "plantext/sets_csv.h"

namespace qv::plantext {
namespace {

TEST(PlanCsv, CellsAreQuotedOnlyWhenTheyNeedIt) {
  std::string out;
  append_csv_row(out, {"PLAIN", "A,B", "SAY \"HI\"", "", "LINE\nBREAK", "-1.5"});
  EXPECT_EQ(out, "PLAIN,\"A,B\",\"SAY \"\"HI\"\"\",,\"LINE\nBREAK\",-1.5\r\n");
}

// A cell a spreadsheet would run as a formula is shown as text; a figure
// keeps its sign.
TEST(PlanCsv, AFormulaIsNeutralisedAndAFigureIsNot) {
  const std::pair<const char*, const char*> cells[] = {
      {"=A1+B", "\"'=A1+B\""},   {"+CMD", "\"'+CMD\""},      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""}, {"=", "\"'=\""},          {"-", "\"'-\""},
      {"=1,2", "\"'=1,2\""},     {"=\"X\"", "\"'=\"\"X\"\"\""}, {"- 1", "\"'- 1\""},
      {"-12.50", "-12.50"},      {"+7", "+7"},             {"-0.0001", "-0.0001"},
      {"MIX =A1", "MIX =A1"},    {"A=B", "A=B"},           {"", ""},
  };
  for (const auto& [cell, written] : cells) {
    std::string out;
    append_csv_row(out, {cell});
    EXPECT_EQ(out, std::string(written) + "\r\n") << cell;
  }
}

TEST(PlanCsv, FiguresAndMoney) {
  EXPECT_EQ(csv_figure(12.34567, 4), "12.3457");
  EXPECT_EQ(csv_figure(0.0, 4), "0.0000");
  // A tiny negative weight of a solver is no short position.
  EXPECT_EQ(csv_figure(-1e-17, 4), "0.0000");
  EXPECT_EQ(csv_figure(-0.0, 2), "0.00");
  EXPECT_EQ(csv_figure(-0.00004, 4), "0.0000");
  EXPECT_EQ(csv_figure(-0.00005001, 4), "-0.0001");
  EXPECT_EQ(csv_figure(-10.0, 0), "-10");
  EXPECT_EQ(csv_figure(std::nan(""), 4), "");
  EXPECT_EQ(csv_figure(INFINITY, 4), "");
  const std::pair<optimiser::Cents, const char*> money[] = {
      {0, "0.00"},       {5, "0.05"},         {-5, "-0.05"},
      {123405, "1234.05"}, {-100, "-1.00"},   {999999999999, "9999999999.99"},
      {INT64_MIN, "-92233720368547758.08"}};
  for (const auto& [cents, text] : money) EXPECT_EQ(csv_money(cents), text) << cents;
  EXPECT_EQ(shown_name("AB   "), "AB");
  EXPECT_EQ(shown_name("A B  "), "A B");
  EXPECT_EQ(shown_name("     "), "");
}

// Ten cells of the same text after a label.
std::string row(const std::string& label, const std::string& cell) {
  std::string text = label;
  for (int k = 0; k < 10; ++k) text += "," + cell;
  return text + "\r\n";
}

// A plan of two investments with these names as the screens show them.
PlanState two_investment_plan(const char* first, const char* second) {
  PlanState plan;
  plan.data.n = 2;
  std::strcpy(plan.data.a_str[1], first);
  std::strcpy(plan.data.a_str[2], second);
  return plan;
}

struct SetsRig {
  PlanState plan = two_investment_plan("AB   ", "C,\"D ");
  optimiser::OptimumPortfolios sets;
  optimiser::MoneyMarketMix mix;

  SetsRig() {
    for (int k = 1; k <= 10; ++k) {
      sets.shown_return[k] = 8.5;
      sets.shown_risk[k] = 12.25;
      sets.shown_rr[k] = std::nan("");  // a return of 0 has no risk-to-return figure
      plan.solution.porbeta[k] = 0.75f;
      plan.solution.sets.optport[1][k] = 0.25f;
      plan.solution.sets.optport[2][k] = 0.75f;
      mix.shown_return[k] = 6.75;
      mix.shown_rr[k] = 72.0625;
      mix.shown_beta[k] = 0.375;
      mix.shown_weight[1][k] = 12.5;
      mix.shown_weight[2][k] = 37.5;
    }
  }
};

TEST(PlanCsv, TheTenSetsWithoutAMix) {
  SetsRig rig;
  const std::string want = ",SET 1,SET 2,SET 3,SET 4,SET 5,SET 6,SET 7,SET 8,SET 9,SET 10\r\n" +
                           row("RETURN %", "8.5000") + row("RISK %", "12.2500") + row("R/R %", "") +
                           row("BETA", "0.7500") + row("AB", "25.0000") + row("\"C,\"\"D\"", "75.0000");
  EXPECT_EQ(optimum_sets_csv(rig.plan, rig.sets, nullptr), want);
}

TEST(PlanCsv, TheTenSetsWithTheMix) {
  SetsRig rig;
  const std::string want = ",SET 1,SET 2,SET 3,SET 4,SET 5,SET 6,SET 7,SET 8,SET 9,SET 10\r\n" +
                           row("RETURN %", "8.5000") + row("RISK %", "12.2500") + row("R/R %", "") +
                           row("BETA", "0.7500") + row("AB", "25.0000") + row("\"C,\"\"D\"", "75.0000") +
                           row("MIX RETURN %", "6.7500") + row("MIX R/R %", "72.0625") +
                           row("MIX BETA", "0.3750") + row("MIX AB", "12.5000") + row("\"MIX C,\"\"D\"", "37.5000");
  EXPECT_EQ(optimum_sets_csv(rig.plan, rig.sets, &rig.mix), want);
}

// A series named like a formula (as an import can name one) reaches the
// file as text, beside figures that keep their minus.
TEST(PlanCsv, ANameThatLooksLikeAFormulaIsText) {
  SetsRig rig;
  std::strcpy(rig.plan.data.a_str[1], "=A1+B");
  for (int k = 1; k <= 10; ++k) rig.sets.shown_return[k] = -1.25;
  const std::string csv = optimum_sets_csv(rig.plan, rig.sets, &rig.mix);
  EXPECT_NE(csv.find("\r\n" + row("\"'=A1+B\"", "25.0000")), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n" + row("MIX =A1+B", "12.5000")), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n" + row("RETURN %", "-1.2500")), std::string::npos) << csv;
}

struct RecommendedRig {
  PlanState plan = two_investment_plan("AB   ", "CDE  ");
  optimiser::RecommendedPortfolio r;
  optimiser::HoldingsRequest holdings;

  RecommendedRig() {
    r.rate_percent = 4.5;
    r.has_tangency = true;
    r.tangency_w[1] = 0.25;
    r.tangency_w[2] = 0.75;
    r.tangency = {10.5, 15.25, 0.5};
    r.w[1] = 0.125;
    r.w[2] = 0.375;
    r.money_market = 0.5;
    r.recommended = {7.5, 7.625, 0.5};
    holdings.n = 2;
    holdings.w = r.w;
    holdings.money_market = r.money_market;
    holdings.held[1] = 50000;
    holdings.price[2] = 240000;  // 24.00 a unit
    holdings.money_market_held = 10000;
    holdings.new_money = 40000;  // W = 1,000.00
  }
  // The recommendation with the money put into it.
  optimiser::PlanRecommendation recommendation() const {
    optimiser::PlanRecommendation out;
    out.portfolio = r;
    out.holdings = holdings;
    out.amounts = optimiser::plan_amounts(holdings);
    return out;
  }
};

TEST(PlanCsv, TheRecommendation) {
  const RecommendedRig rig;
  // TARGET 125.00, 375.00 and 500.00 of 1,000.00. AB, traded in money, sells
  // 375.00 and ends at its target; CDE's 375.00 at 24.00 is 15.625 units, 16
  // (384.00) the nearer and within the money market's 500.00; the money
  // market ends at 1,000.00 - 125.00 - 384.00 = 491.00.
  EXPECT_EQ(recommended_csv(rig.plan, rig.recommendation()),
            "ITEM,TANGENCY,RECOMMENDED,TARGET,AMOUNT,HELD,TRADE,UNITS,WEIGHT AFTER %\r\n"
            "RATE %,4.5000,,,,,,,\r\n"
            "RETURN %,10.5000,7.5000,,,,,,\r\n"
            "RISK %,15.2500,7.6250,,,,,,\r\n"
            "SHARPE,0.5000,0.5000,,,,,,\r\n"
            "AB,25.0000,12.5000,125.00,125.00,500.00,-375.00,,12.5000\r\n"
            "CDE,75.0000,37.5000,375.00,384.00,0.00,384.00,16,38.4000\r\n"
            "MONEY MARKET,,50.0000,500.00,491.00,100.00,391.00,,49.1000\r\n"
            "TOTAL,,,1000.00,1000.00,600.00,400.00,,\r\n");
}

// A holding that is not a whole number of units, sold whole: AB's 500.00 at
// 3.00 is 166.666667 units, and none of it is wanted.
TEST(PlanCsv, TheRecommendationSellsAWholeHoldingToSixDecimals) {
  RecommendedRig rig;
  rig.r.w[1] = 0;
  rig.r.w[2] = 0.5;
  rig.holdings.w = rig.r.w;
  rig.holdings.price[1] = 30000;
  const std::string csv = recommended_csv(rig.plan, rig.recommendation());
  // CDE's 500.00 at 24.00 is 20.83 units: 21 (504.00) the nearer.
  EXPECT_NE(csv.find("\r\nAB,25.0000,0.0000,0.00,0.00,500.00,-500.00,-166.666667,0.0000\r\n"
                     "CDE,75.0000,50.0000,500.00,504.00,0.00,504.00,21,50.4000\r\n"
                     "MONEY MARKET,,50.0000,500.00,496.00,100.00,396.00,,49.6000\r\n"),
            std::string::npos)
      << csv;
}

TEST(PlanCsv, TheRecommendationWithoutTangencyOrMoney) {
  RecommendedRig rig;
  rig.r.has_tangency = false;
  rig.r.tangency_w = {};
  rig.r.w = {};
  rig.r.money_market = 1.0;
  rig.r.recommended = {4.5, 0.0, std::nan("")};
  rig.holdings.new_money = -60000;  // all of it withdrawn: W = 0
  EXPECT_EQ(recommended_csv(rig.plan, rig.recommendation()),
            "ITEM,TANGENCY,RECOMMENDED,TARGET,AMOUNT,HELD,TRADE,UNITS,WEIGHT AFTER %\r\n"
            "RATE %,4.5000,,,,,,,\r\n"
            "RETURN %,,4.5000,,,,,,\r\n"
            "RISK %,,0.0000,,,,,,\r\n"
            "SHARPE,,,,,,,,\r\n"
            "AB,,0.0000,,,500.00,,,\r\n"
            "CDE,,0.0000,,,0.00,,,\r\n"
            "MONEY MARKET,,100.0000,,,100.00,,,\r\n"
            "TOTAL,,,,,600.00,,,\r\n");
}

}  // namespace
}  // namespace qv::plantext
