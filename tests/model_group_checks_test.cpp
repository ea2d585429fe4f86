// The client's groups: a group letter's and a group name's rules, each rule
// of the groups at the field where it becomes known (mended by a blank
// there), the first phase that decides whether any portfolio is left
// (against a brute force), and the groups read into the settings and back.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "model/client_settings.h"
#include "model/portfolio_room.h"
#include "model/settings_checks.h"

namespace qv {
namespace {

constexpr const char* kFine = "";

std::string shown(const Refusal& r) { return r ? *r : kFine; }

TEST(GroupChecks, LettersAndNames) {
  for (const char* taken : {"", " ", "A", "B", "C", "D", "a", "d"}) EXPECT_EQ(shown(check_group_letter(taken)), kFine) << taken;
  for (const char* refused : {"E", "Z", "1", "-", "AB", "e"})
    EXPECT_EQ(shown(check_group_letter(refused)), "GROUP MUST BE A, B, C OR D - PLEASE RE-ENTER") << refused;
  EXPECT_EQ(group_letter("c"), 'C');
  EXPECT_EQ(group_letter(" B "), 'B');
  EXPECT_EQ(group_letter(""), 0);
  for (const char* taken : {"", "BONDS", "US EQUITY", "0123456789", " EQUITIES "})
    EXPECT_EQ(shown(check_group_name(taken)), kFine) << taken;
  EXPECT_EQ(shown(check_group_name("A|B")), "A NAME MAY NOT HOLD | - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_group_name("TAB\tHERE")), "A NAME MAY NOT HOLD | - PLEASE RE-ENTER");
  EXPECT_EQ(shown(check_group_name("01234567890")), "A NAME MAY HAVE AT MOST 10 CHARACTERS - PLEASE RE-ENTER");
  EXPECT_EQ(group_name_of({"B", "", "", ""}), "GROUP B");
  EXPECT_EQ(group_name_of({"B", " BONDS ", "", ""}), "BONDS");
  EXPECT_EQ(group_title("BONDS"), "GROUP BONDS");
  EXPECT_EQ(group_title("GROUP B"), "GROUP B");
}

// Four investments: GOVT and CORP in group A, S&P and SMALL in group B,
// each with these limits.
SettingsEntries four(std::array<const char*, 4> min, std::array<const char*, 4> max) {
  SettingsEntries s;
  const char* names[] = {"GOVT ", "CORP ", "S&P  ", "SMALL"};
  const char* letters[] = {"A", "A", "B", "b"};
  for (int i = 0; i < 4; ++i) s.investments.push_back({names[i], min[i], max[i], "", "", letters[i]});
  s.groups = {{"A", "BONDS", "", ""}, {"B", "", "", ""}};
  return s;
}

FieldPlace group_min(std::size_t g) { return {SettingsField::group_min, g}; }
FieldPlace group_max(std::size_t g) { return {SettingsField::group_max, g}; }

struct GroupCase {
  const char* label;
  SettingsEntries entries;
  FieldPlace place;
  const char* message;
};

// Each message at its field, and the same entries with that field blank
// taken there.
TEST(GroupChecks, EachRuleAtItsFieldAndABlankMendsIt) {
  const auto with = [](SettingsEntries s, std::size_t g, const char* min, const char* max) {
    s.groups[g].min = min;
    s.groups[g].max = max;
    return s;
  };
  const SettingsEntries loose = four({"", "", "", ""}, {"", "", "", ""});
  const SettingsEntries capped = four({"", "", "", ""}, {"20", "20", "", ""});
  const SettingsEntries floored = four({"10", "15", "", ""}, {"", "", "", ""});
  const SettingsEntries stocks_capped = four({"", "", "", ""}, {"", "", "30", "30"});
  const GroupCase cases[] = {
      {"a limit above 100", with(loose, 0, "100.5", ""), group_min(0), "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
      {"a limit below 0", with(loose, 1, "", "-1"), group_max(1), "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER"},
      {"three decimals", with(loose, 0, "40.125", ""), group_min(0),
       "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER"},
      {"max below min", with(loose, 0, "40", "30"), group_max(0), "MAX IS BELOW MIN - PLEASE RE-ENTER"},
      {"members cannot reach the minimum", with(capped, 0, "40.01", ""), group_min(0),
       "GROUP BONDS CANNOT REACH ITS MINIMUM OF 40.01% - PLEASE RE-ENTER"},
      {"members cannot stay under the maximum", with(floored, 0, "", "24.99"), group_max(0),
       "GROUP BONDS CANNOT STAY UNDER ITS MAXIMUM OF 24.99% - PLEASE RE-ENTER"},
      {"a blank name in a message", with(stocks_capped, 1, "60.5", ""), group_min(1),
       "GROUP B CANNOT REACH ITS MINIMUM OF 60.50% - PLEASE RE-ENTER"},
      {"minimums of the groups so far", with(with(loose, 0, "60", ""), 1, "50", ""), group_min(1),
       "GROUP MINIMUMS WOULD ADD UP TO 110.00% - PLEASE RE-ENTER"},
      // Bonds at most 20% and stocks at most 30%: half the portfolio has
      // nowhere to go.
      {"maximums leave nothing", with(with(loose, 0, "", "20"), 1, "", "30"), group_max(1),
       "THESE LIMITS LEAVE NO PORTFOLIO - PLEASE RE-ENTER"},
      // Bonds at least 80% while the stocks' own minimums take 30%.
      {"a minimum beside the others' minimums", with(four({"", "", "15", "15"}, {"", "", "", ""}), 0, "80", ""),
       group_min(0), "THESE LIMITS LEAVE NO PORTFOLIO - PLEASE RE-ENTER"},
  };
  for (const GroupCase& c : cases) {
    EXPECT_EQ(shown(check_field(c.entries, c.place)), c.message) << c.label;
    SettingsEntries mended = c.entries;
    GroupEntries& g = mended.groups[c.place.row];
    (c.place.field == SettingsField::group_min ? g.min : g.max) = "";
    EXPECT_EQ(shown(check_field(mended, c.place)), kFine) << c.label << ", the field blank";
  }
}

// Groups not yet reached do not count, nor a group's own MAX at its MIN.
TEST(GroupChecks, OnlyTheGroupsReachedCount) {
  SettingsEntries s = four({"", "", "", ""}, {"", "", "", ""});
  s.groups[0].min = "60";
  s.groups[1].min = "50";  // stored, not yet reached
  EXPECT_EQ(shown(check_field(s, group_min(0))), kFine);
  s.groups[0].max = "10";  // below its MIN: refused at the MAX, not at the MIN
  EXPECT_EQ(shown(check_field(s, group_min(0))), kFine);
  EXPECT_EQ(shown(check_field(s, group_max(0))), "MAX IS BELOW MIN - PLEASE RE-ENTER");
  // Exactly 100% between the groups, and a group exactly at what its
  // members can hold, are taken.
  s = four({"", "", "", ""}, {"25", "25", "", ""});
  s.groups[0].min = "50";
  s.groups[0].max = "50";
  s.groups[1].min = "50";
  EXPECT_EQ(shown(check_field(s, group_min(0))), kFine);
  EXPECT_EQ(shown(check_field(s, group_max(0))), kFine);
  EXPECT_EQ(shown(check_field(s, group_min(1))), kFine);
}

// The portfolio room of limits in tenths of the whole, against every
// portfolio of whole tenths: with limits in whole tenths, a portfolio meets
// them exactly when one of whole tenths does (the sums' matrix is that of a
// network, whose corners are whole).
TEST(PortfolioRoom, AgreesWithEveryPortfolioOfWholeTenths) {
  std::mt19937 gen(4242);
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  int left = 0;
  int none = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = draw(2, 4);
    struct {
      int n = 0;
      int groups = 0;
      std::array<std::int64_t, 5> lower{};
      std::array<std::int64_t, 5> upper{};
      std::array<int, 5> group{};
      std::array<std::int64_t, 3> group_lower{};
      std::array<std::int64_t, 3> group_upper{};
    } t;
    t.n = n;
    t.groups = draw(0, 2);
    for (int i = 1; i <= n; ++i) {
      t.lower[i] = draw(0, 4);
      t.upper[i] = t.lower[i] + draw(0, 10 - static_cast<int>(t.lower[i]));
      t.group[i] = draw(0, t.groups);
    }
    for (int g = 1; g <= t.groups; ++g) {
      t.group_lower[g] = draw(0, 8);
      t.group_upper[g] = t.group_lower[g] + draw(0, 10 - static_cast<int>(t.group_lower[g]));
    }
    // Every portfolio of whole tenths, by brute force.
    bool found = false;
    std::array<int, 5> w{};
    const auto meets = [&] {
      int total = 0;
      std::array<int, 3> sum{};
      for (int i = 1; i <= n; ++i) {
        if (w[i] < t.lower[i] || w[i] > t.upper[i]) return false;
        total += w[i];
        sum[t.group[i]] += w[i];
      }
      for (int g = 1; g <= t.groups; ++g)
        if (sum[g] < t.group_lower[g] || sum[g] > t.group_upper[g]) return false;
      return total == 10;
    };
    for (w[1] = 0; w[1] <= 10 && !found; ++w[1])
      for (w[2] = 0; w[2] <= 10 && !found; ++w[2])
        for (w[3] = 0; w[3] <= (n >= 3 ? 10 : 0) && !found; ++w[3])
          for (w[4] = 0; w[4] <= (n >= 4 ? 10 : 0) && !found; ++w[4]) found = meets();
    const LimitView<std::int64_t> view{n, t.lower, t.upper, t.group, t.groups, t.group_lower, t.group_upper};
    EXPECT_EQ(limits_leave_a_portfolio(view, std::int64_t{10}, std::int64_t{0}), found) << "trial " << trial;
    (found ? left : none) += 1;
  }
  EXPECT_GT(left, 500);
  EXPECT_GT(none, 500);
}

TEST(GroupReading, GroupsAreReadInLetterOrderAndBackAsEntries) {
  SettingsEntries typed = four({"", "", "", ""}, {"", "", "", ""});
  typed.groups = {{"A", " BONDS ", "40", ""}, {"B", "", "", "60"}};
  const SettingsReading reading = read_client_settings(typed);
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  const ClientSettings& s = *reading.settings;
  EXPECT_EQ(s.investments[0].group, 'A');
  EXPECT_EQ(s.investments[3].group, 'B') << "a small letter read as its capital";
  ASSERT_EQ(s.groups.size(), 2u);
  EXPECT_EQ(s.groups[0], (GroupSettings{'A', "BONDS", 4000, kWholePercent}));
  EXPECT_EQ(s.groups[1], (GroupSettings{'B', "GROUP B", 0, 6000}));
  const SettingsEntries entries = entries_of(s);
  EXPECT_EQ(entries.investments[3].group, "B");
  EXPECT_EQ(entries.groups[1], (GroupEntries{"B", "GROUP B", "0.00", "60.00"}));
  const SettingsReading again = read_client_settings(entries);
  ASSERT_TRUE(again.ok()) << again.refusal;
  EXPECT_EQ(*again.settings, s);
}

// Groups other than the ones the investments name, each once in letter
// order, are refused: what client file 5 holds must be what the screens
// would have made.
TEST(GroupReading, GroupsTheInvestmentsDoNotNameAreRefused) {
  SettingsEntries s = four({"", "", "", ""}, {"", "", "", ""});
  SettingsEntries extra = s;
  extra.groups.push_back({"C", "GOLD", "", ""});
  EXPECT_EQ(read_client_settings(extra).place, (FieldPlace{SettingsField::group_name, 2}));
  SettingsEntries turned = s;
  std::swap(turned.groups[0], turned.groups[1]);
  EXPECT_FALSE(read_client_settings(turned).ok());
  SettingsEntries missing = s;
  missing.groups.pop_back();
  const SettingsReading reading = read_client_settings(missing);
  EXPECT_EQ(reading.place, (FieldPlace{SettingsField::group, 2}));
  EXPECT_EQ(reading.refusal, "GROUP B HAS NO LIMITS");
  SettingsEntries bad_letter = s;
  bad_letter.investments[0].group = "E";
  EXPECT_EQ(read_client_settings(bad_letter).refusal, "GROUP MUST BE A, B, C OR D - PLEASE RE-ENTER");
}

TEST(GroupReading, TheGroupsInUseFollowTheLettersGiven) {
  SettingsEntries s;
  s.investments = {{"GOVT ", "", "", "", "", "c"}, {"S&P  ", "", "", "", "", "A"}, {"CORP ", "", "", "", "", "C"},
                   {"GOLD ", "", "", "", "", ""}};
  s.groups = {{"A", "EQUITY", "10.00", "90.00"}, {"B", "DROPPED", "5.00", "50.00"}, {"C", "BONDS", "20.00", ""}};
  const std::vector<GroupEntries> in_use = groups_in_use(s);
  ASSERT_EQ(in_use.size(), 2u);
  EXPECT_EQ(in_use[0], s.groups[0]);
  EXPECT_EQ(in_use[1], s.groups[2]);
  s.investments[1].group = "D";
  const std::vector<GroupEntries> changed = groups_in_use(s);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0], s.groups[2]);
  EXPECT_EQ(changed[1], (GroupEntries{"D", "", "", ""})) << "a new letter starts blank";
}

}  // namespace
}  // namespace qv
