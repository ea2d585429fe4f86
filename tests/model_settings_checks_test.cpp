// The client settings entries: each field's checks and the checks of a
// complete set, with their exact messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/settings_checks.h"

namespace qv {
namespace {

constexpr const char* kFine = "";

std::string shown(const Refusal& r) { return r ? *r : kFine; }

struct FieldCase {
  const char* text;
  const char* message;  // kFine when taken
};

TEST(SettingsChecks, Limits) {
  for (const FieldCase& c : {FieldCase{"", kFine}, FieldCase{"      ", kFine}, FieldCase{"0", kFine},
                             FieldCase{" 12.5 ", kFine}, FieldCase{"100", kFine}, FieldCase{"+7", kFine},
                             FieldCase{"100.01", "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
                             FieldCase{"-0.5", "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
                             FieldCase{"1e2", "NOT A NUMBER - PLEASE RE-ENTER"},
                             FieldCase{"40%", "NOT A NUMBER - PLEASE RE-ENTER"},
                             FieldCase{".", "NOT A NUMBER - PLEASE RE-ENTER"},
                             FieldCase{"1.2.3", "NOT A NUMBER - PLEASE RE-ENTER"}})
    EXPECT_EQ(shown(check_limit(c.text)), c.message) << '"' << c.text << '"';
}

TEST(SettingsChecks, AMaximumBelowItsMinimumIsRefused) {
  EXPECT_EQ(shown(check_max("10", "20")), "MAX IS BELOW MIN - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_max("0", "0.01")), "MAX IS BELOW MIN - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_max("20", "20")), kFine);
  EXPECT_EQ(shown(check_max("", "100")), kFine);  // blank MAX is 100
  EXPECT_EQ(shown(check_max("5", "")), kFine);    // blank MIN is 0
  EXPECT_EQ(shown(check_max("101", "20")), "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_max("x", "20")), "NOT A NUMBER - PLEASE RE-ENTER");
}

TEST(SettingsChecks, AmountsPricesAndTargets) {
  const char* negative = "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER";
  const char* too_much = "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER";
  for (const FieldCase& c : {FieldCase{"", kFine}, FieldCase{"0", kFine}, FieldCase{"999999999.99", kFine},
                             FieldCase{"-0.01", negative}, FieldCase{"1000000000", too_much},
                             FieldCase{"999999999.995", too_much}, FieldCase{"12,50", "NOT A NUMBER - PLEASE RE-ENTER"}})
    EXPECT_EQ(shown(check_held(c.text)), c.message) << '"' << c.text << '"';
  for (const FieldCase& c : {FieldCase{"-500", kFine}, FieldCase{"-999999999.99", kFine}, FieldCase{"", kFine},
                             FieldCase{"-1000000000", too_much}, FieldCase{"1000000000", too_much}})
    EXPECT_EQ(shown(check_new_money(c.text)), c.message) << '"' << c.text << '"';
  const char* not_positive = "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER";
  for (const FieldCase& c :
       {FieldCase{"", kFine}, FieldCase{"12.3456", kFine}, FieldCase{"0.0001", kFine}, FieldCase{"0", not_positive},
        FieldCase{"-3", not_positive}, FieldCase{"0.00001", "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER"},
        FieldCase{"1.23456", "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER"},
        FieldCase{"$4", "NOT A NUMBER - PLEASE RE-ENTER"}})
    EXPECT_EQ(shown(check_price(c.text)), c.message) << '"' << c.text << '"';
  for (const FieldCase& c : {FieldCase{"", kFine}, FieldCase{"0", kFine}, FieldCase{"12.5", kFine},
                             FieldCase{"-1", "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER"},
                             FieldCase{"ten", "NOT A NUMBER - PLEASE RE-ENTER"}})
    EXPECT_EQ(shown(check_target(c.text)), c.message) << '"' << c.text << '"';
}

ClientSettings three(const char* min1, const char* min2, const char* min3, const char* max1, const char* max2,
                     const char* max3) {
  ClientSettings s;
  s.investments = {{"S&P  ", min1, max1, "", ""}, {"GOVT ", min2, max2, "", ""}, {"CORP ", min3, max3, "", ""}};
  return s;
}

TEST(SettingsChecks, SumsOfTheLimitsAreRefusedWithTheirTrueSum) {
  EXPECT_EQ(shown(check_complete(three("40", "40", "40", "", "", ""))),
            "MINIMUMS ADD UP TO 120.00% - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_complete(three("", "", "", "30", "30", "30"))), "MAXIMUMS ADD UP TO 90.00% - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_complete(three("33.33", "33.33", "33.35", "", "", ""))),
            "MINIMUMS ADD UP TO 100.01% - PLEASE RE-ENTER");
  // Exactly 100, however binary adds the figures up.
  EXPECT_EQ(shown(check_complete(three("33.33", "33.33", "33.34", "", "", ""))), kFine);
  EXPECT_EQ(shown(check_complete(three("", "", "", "33.33", "33.33", "33.34"))), kFine);
  EXPECT_EQ(shown(check_complete(three("0.1", "0.2", "0.7", "10.1", "20.2", "69.7"))), kFine);
  // A limit counts at the two decimals client file 5 keeps: 33.335 is 33.34.
  EXPECT_EQ(shown(check_complete(three("33.335", "33.335", "33.33", "", "", ""))),
            "MINIMUMS ADD UP TO 100.01% - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_complete(three("", "", "", "33.334", "33.334", "33.33"))),
            "MAXIMUMS ADD UP TO 99.99% - PLEASE RE-ENTER");
  // The minimums are checked before the maximums.
  EXPECT_EQ(shown(check_complete(three("50", "50", "50", "50", "50", "50"))),
            "MINIMUMS ADD UP TO 150.00% - PLEASE RE-ENTER");
}

TEST(SettingsChecks, TargetsWithdrawalAndTotal) {
  ClientSettings s = three("", "", "", "", "", "");
  s.target_risk = "10";
  s.target_return = "8";
  EXPECT_EQ(shown(check_complete(s)), "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER");
  s.target_return = "";
  EXPECT_EQ(shown(check_complete(s)), kFine);

  s.investments[0].held = "100.00";
  s.mm_held = "50.01";
  s.new_money = "-150.01";
  EXPECT_EQ(shown(check_complete(s)), kFine);  // everything held may be taken out
  s.new_money = "-150.02";
  EXPECT_EQ(shown(check_complete(s)), "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER");

  // Ten amounts of 999999999.99 pass on their own and add up to too much.
  ClientSettings big;
  for (int i = 0; i < 9; ++i) big.investments.push_back({"N" + std::to_string(i), "", "", "999999999.99", ""});
  big.mm_held = "999999999.99";
  big.new_money = "0.10";
  EXPECT_EQ(shown(check_complete(big)), "THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER");
  big.new_money = "0.09";  // 9999999999.90 + 0.09: exactly the most
  EXPECT_EQ(shown(check_complete(big)), kFine);
}

TEST(SettingsChecks, AmountsInCents) {
  EXPECT_EQ(amount_cents(""), 0);
  EXPECT_EQ(amount_cents("12.346"), 1235);
  EXPECT_EQ(amount_cents("-0.005"), -1);
  EXPECT_EQ(amount_cents("999999999.99"), 99999999999LL);
  EXPECT_EQ(amount_cents("99999999999999999999"), kMostAmountCents + 1);
}

TEST(ClientSettingsMatching, StoredFiguresFollowTheirNamesAndOthersStartBlank) {
  ClientSettings stored;
  stored.investments = {{"S&P  ", "10.00", "50.00", "1000.00", "12.5"}, {"GOLD ", "5.00", "10.00", "", ""}};
  stored.mm_held = "20.00";
  stored.target_risk = "12.00";
  const ClientSettings now = settings_for(stored, {"GOVT ", "S&P  "});
  ASSERT_EQ(now.investments.size(), 2u);
  EXPECT_EQ(now.investments[0], (InvestmentSettings{"GOVT ", "", "", "", ""}));
  EXPECT_EQ(now.investments[1], stored.investments[0]);
  EXPECT_EQ(now.mm_held, "20.00");
  EXPECT_EQ(now.target_risk, "12.00");
}

}  // namespace
}  // namespace qv
