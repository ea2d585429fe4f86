// A client's settings: for each investment of the plan a least and a most
// weight, the money held in it and the price of one unit; then the money
// held in the money market, new money (negative to withdraw) and a target
// risk or return. Every figure is held as the text typed, empty when blank;
// the rules a complete set of entries meets are in settings_checks.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct InvestmentSettings {
  std::string name;  // the investment's name as the plan holds it
  std::string min;   // percent of the portfolio; blank is 0
  std::string max;   // percent of the portfolio; blank is 100
  std::string held;  // money held now; blank is 0
  std::string price; // the price of one unit; blank trades in money

  bool operator==(const InvestmentSettings&) const = default;
};

struct ClientSettings {
  std::vector<InvestmentSettings> investments;  // in the plan's order
  std::string mm_held;        // money held in the money market; blank is 0
  std::string new_money;      // money added, or taken out when negative; blank is 0
  std::string target_risk;    // percent; blank is no target
  std::string target_return;  // percent; blank is no target

  bool operator==(const ClientSettings&) const = default;
};

// The settings for the investments `names`, in their order: each name's
// stored figures where `stored` has that name, blank where it does not;
// stored names not among `names` are dropped. The money-market figures and
// targets are kept.
ClientSettings settings_for(const ClientSettings& stored, const std::vector<std::string>& names);

// A limit in hundredths of a percent, as client file 5 keeps it (half a
// hundredth away from zero): blank MIN is 0, blank MAX is 100.00. The plan,
// the checks and the file all take a limit at this precision, so a limit
// typed with more decimals means the same to each.
long long min_hundredths(const InvestmentSettings& investment);
long long max_hundredths(const InvestmentSettings& investment);
long long limit_hundredths(std::string_view text, long long blank);

}  // namespace qv
