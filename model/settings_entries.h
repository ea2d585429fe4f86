// The client's settings as typed, or as client file 5 holds them: each figure
// the text of its field, empty when blank. Only the settings screen and the
// file's reader see them in this form; everything after reads the exact
// figures read_client_settings makes of them (model/client_settings.h).
#pragma once

#include <string>
#include <vector>

namespace qv {

struct InvestmentEntries {
  std::string name;   // the investment's name as the plan holds it
  std::string min;    // percent of the portfolio; blank is 0
  std::string max;    // percent of the portfolio; blank is 100
  std::string held;   // money held now; blank is 0
  std::string price;  // the price of one unit; blank trades in money

  bool operator==(const InvestmentEntries&) const = default;
};

struct SettingsEntries {
  std::vector<InvestmentEntries> investments;  // in the plan's order
  std::string mm_held;        // money held in the money market; blank is 0
  std::string new_money;      // money added, or taken out when negative; blank is 0
  std::string target_risk;    // percent; blank is no target
  std::string target_return;  // percent; blank is no target
  // The money-market share and return as typed on the money-market screen
  // of the client's last run, which that screen's fields start with.
  std::string mm_share;
  std::string mm_return;

  bool operator==(const SettingsEntries&) const = default;
};

// The entries for the investments `names`, in their order: each name's
// stored entries where `stored` has that name, blank where it does not;
// stored names not among `names` are dropped. Every other entry is kept.
SettingsEntries entries_for(const SettingsEntries& stored, const std::vector<std::string>& names);

}  // namespace qv
