// A client's settings as exact figures: for each investment of the plan a
// least and a most weight, the money held in it and the price of one unit;
// then the money held in the money market, new money (negative to withdraw),
// at most one target, and the money-market entries of the last run. Made
// once, by read_client_settings, from the completed settings screen or from
// client file 5; the set-wide checks, the plan's limits, the recommendation,
// file 5's text, the report page and the CSV all read this value, so the
// figures a run uses are the figures file 5 keeps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/exact_units.h"
#include "model/settings_checks.h"
#include "model/settings_entries.h"

namespace qv {

struct InvestmentSettings {
  std::string name;                      // the investment's name as the plan holds it
  PercentHundredths min = 0;             // blank MIN is 0
  PercentHundredths max = kWholePercent;  // blank MAX is 100
  std::optional<Cents> held;             // none: blank, nothing held
  std::optional<PriceTicks> price;       // none: blank, traded in money

  Cents held_cents() const { return held.value_or(0); }
  bool operator==(const InvestmentSettings&) const = default;
};

// The money-market share and return as typed on the money-market screen
// (blanks around them dropped), empty when blank: that screen's fields start
// with them in the client's next run.
struct MoneyMarketEntries {
  std::string share;
  std::string ret;

  bool operator==(const MoneyMarketEntries&) const = default;
};

struct ClientSettings {
  std::vector<InvestmentSettings> investments;  // in the plan's order
  std::optional<Cents> mm_held;                 // none: blank, nothing held
  std::optional<Cents> new_money;               // none: blank, nothing added
  // At most one of the two is given.
  std::optional<PercentHundredths> target_risk;
  std::optional<PercentHundredths> target_return;
  MoneyMarketEntries money_market;

  Cents mm_held_cents() const { return mm_held.value_or(0); }
  Cents new_money_cents() const { return new_money.value_or(0); }
  bool operator==(const ClientSettings&) const = default;
};

// Settings read from entries, or the field that refused them.
struct SettingsReading {
  std::optional<ClientSettings> settings;
  FieldPlace place;     // the field refused
  std::string refusal;  // its message; empty when read
  bool ok() const { return settings.has_value(); }
};

// The one way from entries to settings, for the completed screen and for
// client file 5 alike: every field in the order of entry held to
// check_field, then each figure read from its digits (limits and targets in
// hundredths of a percent, money in cents, prices in ten-thousandths, the
// money-market entries as typed). The first field refused gives no
// settings, only its place and message.
SettingsReading read_client_settings(const SettingsEntries& entries);

// The entries a field starts with and client file 5 writes for `settings`:
// limits, amounts and targets with two decimals (a blank MIN as 0.00, a
// blank MAX as 100.00), a price without the zeros that end its decimals,
// an empty text where blank. read_client_settings of them gives `settings`
// back.
SettingsEntries entries_of(const ClientSettings& settings);

}  // namespace qv
