// The client settings entries: each field's rule with its exact messages,
// the rules of the whole set at the field where each becomes known, and the
// one reading of entries into exact figures (read from the digits, never
// through a double) with its way back to the entries.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/client_settings.h"
#include "model/exact_decimal.h"
#include "model/settings_checks.h"

namespace qv {
namespace {

constexpr const char* kFine = "";
constexpr const char* kNotANumber = "NOT A NUMBER - PLEASE RE-ENTER";

// Turns a Refusal that holds nothing into kFine, so that one EXPECT_EQ can check taken and refused
// entries alike.
std::string shown(const Refusal& r) { return r ? *r : kFine; }

// One entry as typed and the answer it must get. The message can stay a plain pointer because
// shown returns a std::string, so EXPECT_EQ compares the characters and not the addresses.
struct FieldCase {
  const char* text;
  const char* message;  // kFine when taken
};

TEST(SettingsChecks, Limits) {
  const char* range = "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER";
  const char* decimals = "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER";
  // The range is judged before the decimals: 100.001 and -0.001 break both rules and get the range
  // message. Decimals are counted as typed, so 12.500 is refused although its last zero changes
  // nothing. A limit takes no commas, not even in the right place.
  for (const FieldCase& c : {FieldCase{"", kFine}, FieldCase{"      ", kFine}, FieldCase{"0", kFine},
                             FieldCase{" 12.5 ", kFine}, FieldCase{"100", kFine}, FieldCase{"+7", kFine},
                             FieldCase{"100.00", kFine}, FieldCase{"-0", kFine}, FieldCase{"0.28", kFine},
                             FieldCase{"100.01", range}, FieldCase{"-0.5", range}, FieldCase{"100.001", range},
                             FieldCase{"-0.001", range}, FieldCase{"0.285", decimals}, FieldCase{"12.500", decimals},
                             FieldCase{"1e2", kNotANumber}, FieldCase{"40%", kNotANumber}, FieldCase{".", kNotANumber},
                             FieldCase{"1.2.3", kNotANumber}, FieldCase{"1,5", kNotANumber},
                             FieldCase{"1,000", kNotANumber}})
    EXPECT_EQ(shown(check_limit(c.text)), c.message) << '"' << c.text << '"';
}

TEST(SettingsChecks, AMaximumBelowItsMinimumIsRefused) {
  // The MAX typed comes first and the MIN of its row second.
  EXPECT_EQ(shown(check_max("10", "20")), "MAX IS BELOW MIN - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_max("0", "0.01")), "MAX IS BELOW MIN - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_max("20", "20")), kFine);
  // The two are compared as figures, not as text: 20.00 and 20 are equal, and equal is allowed.
  EXPECT_EQ(shown(check_max("20.00", "20")), kFine);
  EXPECT_EQ(shown(check_max("", "100")), kFine);  // blank MAX is 100
  EXPECT_EQ(shown(check_max("5", "")), kFine);    // blank MIN is 0
  // 101 is above the MIN of 20, so only the field's own rule can refuse it.
  EXPECT_EQ(shown(check_max("101", "20")), "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_max("x", "20")), kNotANumber);
}

TEST(SettingsChecks, AmountsPricesAndTargets) {
  const char* negative = "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER";
  const char* too_much = "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER";
  const char* amount_decimals = "AMOUNT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER";
  // The order of the rules shows where an entry breaks two of them. 999999999.995 has three
  // decimals but is told it is too much, so the digit past the cents counts in the comparison.
  // Commas must part groups of exactly three digits after a first group of one to three:
  // 1,234,567.89 is read, 1234,567 and 1,2345 are not.
  for (const FieldCase& c :
       {FieldCase{"", kFine}, FieldCase{"0", kFine}, FieldCase{"999999999.99", kFine}, FieldCase{"-0", kFine},
        FieldCase{"12,000", kFine}, FieldCase{"1,234,567.89", kFine}, FieldCase{"999,999,999.99", kFine},
        FieldCase{"-0.01", negative}, FieldCase{"-1,000", negative}, FieldCase{"1000000000", too_much},
        FieldCase{"999999999.995", too_much}, FieldCase{"99999999999999999999", too_much},
        FieldCase{"1.005", amount_decimals}, FieldCase{"12000.555", amount_decimals},
        FieldCase{"12,50", kNotANumber}, FieldCase{"12,00", kNotANumber}, FieldCase{"1234,567", kNotANumber},
        FieldCase{"1,2345", kNotANumber}, FieldCase{",123", kNotANumber}, FieldCase{"1,,234", kNotANumber},
        FieldCase{"1,234,", kNotANumber}, FieldCase{"1.234,5", kNotANumber}})
    EXPECT_EQ(shown(check_held(c.text)), c.message) << '"' << c.text << '"';
  // New money may be negative, a withdrawal, and the same bound and message hold on both sides of
  // zero. Hence -0.001, which is negative and too fine, is refused for its decimals alone.
  for (const FieldCase& c : {FieldCase{"-500", kFine}, FieldCase{"-999999999.99", kFine}, FieldCase{"", kFine},
                             FieldCase{"-12,000.50", kFine}, FieldCase{"-1000000000", too_much},
                             FieldCase{"1000000000", too_much}, FieldCase{"-0.001", amount_decimals}})
    EXPECT_EQ(shown(check_new_money(c.text)), c.message) << '"' << c.text << '"';
  const char* not_positive = "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER";
  const char* price_decimals = "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER";
  // The sign is judged before the decimals. 0.00001 is more than 0 and so gets as far as the rule
  // of four decimals, while 0.0000 keeps to four decimals and is refused as zero.
  for (const FieldCase& c :
       {FieldCase{"", kFine}, FieldCase{"12.3456", kFine}, FieldCase{"0.0001", kFine}, FieldCase{"1,250.5", kFine},
        FieldCase{"0", not_positive}, FieldCase{"-3", not_positive}, FieldCase{"0.0000", not_positive},
        FieldCase{"0.00001", price_decimals}, FieldCase{"1.23456", price_decimals}, FieldCase{"$4", kNotANumber}})
    EXPECT_EQ(shown(check_price(c.text)), c.message) << '"' << c.text << '"';
  // Targets take no commas, like the limits and unlike amounts and prices.
  for (const FieldCase& c : {FieldCase{"", kFine}, FieldCase{"0", kFine}, FieldCase{"12.5", kFine},
                             FieldCase{"10.12", kFine}, FieldCase{"-1", "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER"},
                             FieldCase{"10.125", "TARGET MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"},
                             FieldCase{"ten", kNotANumber}, FieldCase{"1,000", kNotANumber}})
    EXPECT_EQ(shown(check_target(c.text)), c.message) << '"' << c.text << '"';
}

// Entries of three investments with these limits, nothing else.
SettingsEntries three(const char* min1, const char* min2, const char* min3, const char* max1, const char* max2,
                      const char* max3) {
  SettingsEntries s;
  // The arguments come column by column, but each row here is name, MIN, MAX, held and price. The
  // names keep their trailing blanks.
  s.investments = {{"S&P  ", min1, max1, "", ""}, {"GOVT ", min2, max2, "", ""}, {"CORP ", min3, max3, "", ""}};
  return s;
}

// Rows count from 0, so min_of(2) is the third investment.
FieldPlace min_of(std::size_t row) { return {SettingsField::min, row}; }
FieldPlace max_of(std::size_t row) { return {SettingsField::max, row}; }

TEST(SettingsChecks, EachMinCountsItsRowAndTheRowsAbove) {
  // The sums run 40, 80 and 120, so the first two fields pass and the third is the first to go
  // over 100.
  const SettingsEntries s = three("40", "40", "40", "", "", "");
  EXPECT_EQ(shown(check_field(s, min_of(0))), kFine);
  EXPECT_EQ(shown(check_field(s, min_of(1))), kFine);
  EXPECT_EQ(shown(check_field(s, min_of(2))), "MINIMUMS WOULD ADD UP TO 120.00% - PLEASE RE-ENTER");
  // The rows below do not count yet.
  EXPECT_EQ(shown(check_field(three("60", "60", "", "", "", ""), min_of(0))), kFine);
  // 33.33 + 33.33 + 33.35 is 100.01, the smallest excess that two decimals allow.
  EXPECT_EQ(shown(check_field(three("33.33", "33.33", "33.35", "", "", ""), min_of(2))),
            "MINIMUMS WOULD ADD UP TO 100.01% - PLEASE RE-ENTER");
  // Exactly 100, however binary would add the figures up.
  EXPECT_EQ(shown(check_field(three("33.33", "33.33", "33.34", "", "", ""), min_of(2))), kFine);
  EXPECT_EQ(shown(check_field(three("0.1", "0.2", "0.7", "", "", ""), min_of(2))), kFine);
  // A field's own rule comes first.
  EXPECT_EQ(shown(check_field(three("60", "60", "100.5", "", "", ""), min_of(2))),
            "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER");
}

TEST(SettingsChecks, TheLastMaxHoldsTheMaximums) {
  // The maximums must reach 100 together, or the money could not all be placed. A later row can
  // still raise the sum, so 30 and 60 pass at the first two rows and only the last is refused, at
  // 90.
  const SettingsEntries s = three("", "", "", "30", "30", "30");
  EXPECT_EQ(shown(check_field(s, max_of(0))), kFine);
  EXPECT_EQ(shown(check_field(s, max_of(1))), kFine);
  EXPECT_EQ(shown(check_field(s, max_of(2))), "MAXIMUMS WOULD ADD UP TO 90.00% - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_field(three("", "", "", "33.33", "33.33", "33.34"), max_of(2))), kFine);
  EXPECT_EQ(shown(check_field(three("", "", "", "10.1", "20.2", "69.7"), max_of(2))), kFine);
  // One hundredth short of 100 is enough to be refused.
  EXPECT_EQ(shown(check_field(three("", "", "", "33.33", "33.33", "33.33"), max_of(2))),
            "MAXIMUMS WOULD ADD UP TO 99.99% - PLEASE RE-ENTER");
  // A blank MAX is 100.
  EXPECT_EQ(shown(check_field(three("", "", "", "0", "0", ""), max_of(2))), kFine);
}

TEST(SettingsChecks, TargetsWithdrawalAndTotalAtTheirFields) {
  SettingsEntries s = three("", "", "", "", "", "");
  s.target_risk = "10";
  s.target_return = "8";
  // Fields that belong to no investment use row 0 in their place.
  const FieldPlace target_return{SettingsField::target_return, 0};
  // Both targets are filled in already, yet the risk passes: the clash is reported at the return,
  // the later of the two fields.
  EXPECT_EQ(shown(check_field(s, {SettingsField::target_risk, 0})), kFine);
  EXPECT_EQ(shown(check_field(s, target_return)), "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER");
  s.target_return = "";
  EXPECT_EQ(shown(check_field(s, target_return)), kFine);

  const FieldPlace new_money{SettingsField::new_money, 0};
  // 100.00 in an investment and 50.01 in the money market make 150.01, the most that can be
  // withdrawn. One cent more is refused below.
  s.investments[0].held = "100.00";
  s.mm_held = "50.01";
  s.new_money = "-150.01";
  EXPECT_EQ(shown(check_field(s, new_money)), kFine);  // everything held may be taken out
  s.new_money = "-150.02";
  EXPECT_EQ(shown(check_field(s, new_money)), "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER");

  // Ten amounts of 999999999.99 pass on their own and add up to too much.
  SettingsEntries big;
  // Nine investments and the money market hold 10 x 999999999.99 = 9999999999.90, so new money of
  // 0.10 makes 10000000000.00, one cent too much.
  for (int i = 0; i < 9; ++i) big.investments.push_back({"N" + std::to_string(i), "", "", "999999999.99", ""});
  big.mm_held = "999,999,999.99";
  big.new_money = "0.10";
  EXPECT_EQ(shown(check_field(big, new_money)), "THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER");
  big.new_money = "0.09";  // 9999999999.90 + 0.09: exactly the most
  EXPECT_EQ(shown(check_field(big, new_money)), kFine);
  // Ten investments reach too much with no new money at all.
  big.investments.push_back({"N9", "", "", "999999999.99", ""});
  // A blank new money field still has the total checked: the holdings alone now come to
  // 10999999999.89.
  big.new_money = "";
  EXPECT_EQ(shown(check_field(big, new_money)), "THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER");
}

// Figures binary does not hold exactly are held exactly: the digits typed
// are the figure.
TEST(SettingsReading, FiguresAreReadFromTheirDigits) {
  struct Case {
    const char* min;
    const char* max;
    const char* held;
    const char* price;
    // The figures expected, as whole numbers: limits in hundredths of a percent, held in cents,
    // price in ten-thousandths. So 28.5 reads as 2850 and 1.1001 as 11001.
    InvestmentSettings read;
  };
  // 0.29 times 100 in a double falls just below 29 and would be cut to 28. A blank held stays
  // nullopt, apart from a typed -0, which is a holding of 0. A blank MIN reads as 0 and a blank
  // MAX as 10000.
  const Case cases[] = {
      {"0.28", "28.5", "1.01", "1.1001", {"A", 28, 2850, 101, 11001}},
      {"", "", "", "0.0003", {"A", 0, 10000, std::nullopt, 3}},
      {"0.29", "0.29", "0.29", "0.29", {"A", 29, 29, 29, 2900}},
      {"33.33", "", "12,345,678.90", "1,234.5678", {"A", 3333, 10000, 1234567890, 12345678}},
      {"+5", "099.99", "-0", "00.0100", {"A", 500, 9999, 0, 100}},
      {"100", "100", "999999999.99", "9999999999", {"A", 10000, 10000, 99999999999, 99999999990000}},
  };
  for (const Case& c : cases) {
    SettingsEntries entries;
    // The blank row B brings a MAX of 100, so the maximums reach 100 even where A's own is 0.29.
    entries.investments = {{"A", c.min, c.max, c.held, c.price}, {"B", "", "", "", ""}};
    const SettingsReading reading = read_client_settings(entries);
    ASSERT_TRUE(reading.ok()) << reading.refusal;
    EXPECT_EQ(reading.settings->investments[0], c.read) << c.min << " " << c.max << " " << c.held << " " << c.price;
  }
}

TEST(SettingsReading, TheFirstFieldRefusedIsNamedByItsPlace) {
  // Two entries are wrong: the second row's MAX of 5 is below its MIN of 20, and the third row's
  // MIN has three decimals. Reading goes row by row, not column by column, so the second row is
  // named first.
  SettingsEntries entries = three("10", "20", "0.285", "", "5", "");
  SettingsReading reading = read_client_settings(entries);
  EXPECT_FALSE(reading.ok());
  EXPECT_EQ(reading.place, (FieldPlace{SettingsField::max, 1})) << "MAX IS BELOW MIN comes before row 3";
  EXPECT_EQ(reading.refusal, "MAX IS BELOW MIN - PLEASE RE-ENTER");
  // Each correction from here on lets the reading get as far as the next wrong entry.
  entries.investments[1].max = "";
  reading = read_client_settings(entries);
  EXPECT_EQ(reading.place, (FieldPlace{SettingsField::min, 2}));
  EXPECT_EQ(reading.refusal, "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER");
  entries.investments[2].min = "0.28";
  entries.mm_share = "101";
  reading = read_client_settings(entries);
  EXPECT_EQ(reading.place, (FieldPlace{SettingsField::mm_share, 0}));
  EXPECT_EQ(reading.refusal, "SHARE MUST BE 100 OR LESS - PLEASE RE-ENTER");
  entries.mm_share = "40";
  entries.mm_return = "4.125x";
  EXPECT_EQ(read_client_settings(entries).place, (FieldPlace{SettingsField::mm_return, 0}));
  entries.mm_return = " 4.125 ";
  reading = read_client_settings(entries);
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  // The money market's share and return are kept as text, so 40 does not become 40.00.
  EXPECT_EQ(reading.settings->money_market, (MoneyMarketEntries{"40", "4.125"})) << "as typed, blanks dropped";
}

// The entries of a reading read back as the same settings, and are the
// text client file 5 keeps and the fields start with.
TEST(SettingsReading, EntriesOfTheSettingsReadBackAsThem) {
  SettingsEntries typed;
  // These entries are valid but not in their written form: a comma, a missing cent digit, a spare
  // zero in the price and blank limits.
  typed.investments = {{"S&P  ", "10", "", "1,500.5", "12.3450"}, {"GOVT ", "", "60.5", "0", ""}};
  typed.mm_held = "200";
  typed.new_money = "-100.25";
  typed.target_return = "8";
  typed.mm_share = "40";
  typed.mm_return = "4.5";
  const SettingsReading reading = read_client_settings(typed);
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  const SettingsEntries entries = entries_of(*reading.settings);
  ASSERT_EQ(entries.investments.size(), 2u);
  // Limits and amounts come back with two decimals and no commas, blank limits as the figures they
  // stand for, and the price without its trailing zeros.
  EXPECT_EQ(entries.investments[0], (InvestmentEntries{"S&P  ", "10.00", "100.00", "1500.50", "12.345"}));
  // A holding typed as 0 comes back as 0.00, while a price left blank stays blank.
  EXPECT_EQ(entries.investments[1], (InvestmentEntries{"GOVT ", "0.00", "60.50", "0.00", ""}));
  EXPECT_EQ(entries.mm_held, "200.00");
  EXPECT_EQ(entries.new_money, "-100.25");
  EXPECT_EQ(entries.target_risk, "");
  EXPECT_EQ(entries.target_return, "8.00");
  EXPECT_EQ(entries.mm_share, "40");
  EXPECT_EQ(entries.mm_return, "4.5");
  // The first trip may change the text, 1,500.5 to 1500.50, so it is the settings that are
  // compared after the second.
  const SettingsReading again = read_client_settings(entries);
  ASSERT_TRUE(again.ok()) << again.refusal;
  EXPECT_EQ(*again.settings, *reading.settings);
}

TEST(ExactDecimal, ComparesAndWritesExactly) {
  // Reads to two decimals with commas allowed. The result is dereferenced unchecked, so pass only
  // text that is a number.
  const auto figure = [](const char* text) { return *read_exact_decimal(text, 2, DigitGroups::commas); };
  // 0.285 is 28 hundredths and something more, so it lies strictly between 28 and 29. Below zero
  // the order turns round: -0.285 is less than -28 and more than -29.
  EXPECT_EQ(figure("0.285").compare(28), 1);
  EXPECT_EQ(figure("0.285").compare(29), -1);
  EXPECT_EQ(figure("-0.285").compare(-28), -1);
  EXPECT_EQ(figure("-0.285").compare(-29), 1);
  // Digits past the scale are dropped, not rounded, and cut records that they were not all zero.
  // Without it 1.005 would look equal to 1.00.
  EXPECT_EQ(figure("1.005").scaled, 100);
  EXPECT_TRUE(figure("1.005").cut);
  EXPECT_EQ(figure("1.000").compare(100), 0);
  // A zero loses its minus sign, which is why the fields above take -0 as 0.
  EXPECT_EQ(figure("-0.000").negative, false);
  // At two decimals, fifteen whole digits are flagged as beyond and fourteen are still held in
  // full.
  EXPECT_TRUE(figure("123456789012345").beyond);
  EXPECT_FALSE(figure("12345678901234").beyond);
  EXPECT_EQ(figure("12345678901234").units(), 1234567890123400);
  EXPECT_FALSE(read_exact_decimal("1,000", 2).has_value()) << "commas only where asked";
  EXPECT_EQ(exact_text(-123405, 2), "-1234.05");
  EXPECT_EQ(exact_text(5, 2), "0.05");
  // The lowest int64 has no positive counterpart, so writing it by negating it first would
  // overflow.
  EXPECT_EQ(exact_text(INT64_MIN, 2), "-92233720368547758.08");
  // Trailing zeros go, and with 70000 the point goes too. Zeros after the point that carry the
  // place stay, as in 0.0003.
  EXPECT_EQ(shortest_exact_text(255000, 4), "25.5");
  EXPECT_EQ(shortest_exact_text(70000, 4), "7");
  EXPECT_EQ(shortest_exact_text(3, 4), "0.0003");
}

TEST(ClientSettingsMatching, StoredEntriesFollowTheirNamesAndOthersStartBlank) {
  SettingsEntries stored;
  stored.investments = {{"S&P  ", "10.00", "50.00", "1000.00", "12.5"}, {"GOLD ", "5.00", "10.00", "", ""}};
  stored.mm_held = "20.00";
  stored.target_risk = "12.00";
  stored.mm_return = "4.5";
  // The names asked for set the rows and their order: S&P moves from first to second, GOVT is new
  // and GOLD drops out.
  const SettingsEntries now = entries_for(stored, {"GOVT ", "S&P  "});
  ASSERT_EQ(now.investments.size(), 2u);
  EXPECT_EQ(now.investments[0], (InvestmentEntries{"GOVT ", "", "", "", ""}));
  EXPECT_EQ(now.investments[1], stored.investments[0]);
  // Entries that belong to no investment carry over whatever the names are.
  EXPECT_EQ(now.mm_held, "20.00");
  EXPECT_EQ(now.target_risk, "12.00");
  EXPECT_EQ(now.mm_return, "4.5");
}

}  // namespace
}  // namespace qv
