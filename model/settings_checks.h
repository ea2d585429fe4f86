// The checks of the client settings entries, each at the field where it
// becomes known: a field's own rule, and each rule of the whole set at the
// field that completes what it needs (the minimums at each MIN, the
// maximums at the last MAX, the two targets at TARGET RETURN, the withdrawal
// and the total at NEW MONEY), so every refusal can be mended at its field.
// Every check gives the message that refuses the entry, or no value when it
// is taken. A blank field is taken by every field's own rule.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/exact_units.h"
#include "model/settings_entries.h"

namespace qv {

using Refusal = std::optional<std::string>;

// The most an amount may be, either way, and the most the client's money
// may add up to, in cents.
inline constexpr Cents kMostAmountCents = 99999999999LL;
inline constexpr Cents kMostTotalCents = 999999999999LL;
// The most decimals of a limit, an amount or a target, and of a price.
inline constexpr int kMostSettingsDecimals = 2;
inline constexpr int kMostPriceDecimals = kPriceDecimals;

// Each field's own rule.
// MIN or MAX: a number from 0 to 100, at most 2 decimals.
Refusal check_limit(std::string_view text);
// MAX: a limit, and not below its row's MIN (blank MIN is 0, blank MAX 100).
Refusal check_max(std::string_view max, std::string_view min);
// HELD or MONEY MARKET HELD: an amount of 0 or more, at most 2 decimals;
// the whole part may group its digits by commas ("12,000").
Refusal check_held(std::string_view text);
// NEW MONEY: an amount, negative to withdraw.
Refusal check_new_money(std::string_view text);
// PRICE: more than 0, with at most 4 decimals; commas as in an amount.
Refusal check_price(std::string_view text);
// TARGET RISK or TARGET RETURN: 0 or more, at most 2 decimals.
Refusal check_target(std::string_view text);
// The money-market share and return kept from that screen: what its fields
// take (model/typed_figure.h).
Refusal check_mm_share(std::string_view text);
Refusal check_mm_return(std::string_view text);
// GRP: blank, or the letter of a group, A to D (or a to d).
Refusal check_group_letter(std::string_view text);
// A group's NAME: at most 10 characters, none of them "|".
Refusal check_group_name(std::string_view text);

// The most groups, and the most characters of a group's name.
inline constexpr int kMostGroups = 4;
inline constexpr int kGroupNameLength = 10;

// A group's letter as its capital, or 0 for a text that names no group.
char group_letter(std::string_view text);
// The name of group `letter` when its NAME is blank: "GROUP A".
std::string default_group_name(char letter);
// A group's name as entered, or its default when blank.
std::string group_name_of(const GroupEntries& group);
// The name a message gives a group: "GROUP BONDS" for BONDS, and the
// group's own name when that is already GROUP and its letter.
std::string group_title(const std::string& name);

// The fields: each investment's MIN, MAX, HELD, PRICE and GRP, the money
// market held, new money and the two targets; the two money-market
// entries, which the money-market screen gives; and each group's NAME, MIN
// and MAX. They are entered in the order of settings_places.
enum class SettingsField {
  min,
  max,
  held,
  price,
  mm_held,
  new_money,
  target_risk,
  target_return,
  mm_share,
  mm_return,
  group,
  group_name,
  group_min,
  group_max
};

struct FieldPlace {
  SettingsField field = SettingsField::min;
  std::size_t row = 0;  // the investment, from 0, for its five fields; the group, from 0, for its three

  bool operator==(const FieldPlace&) const = default;
};

// Every field of `entries` in the order of entry: each investment's MIN,
// MAX, HELD, PRICE and GRP, then the money market held, new money and the
// two targets (the settings screen); each group's NAME, MIN and MAX (the
// group limits screen); then the money-market share and return.
std::vector<FieldPlace> settings_places(const SettingsEntries& entries);

// The refusal of the field at `place` in `entries`, whose fields before it
// have been taken: the field's own rule, then what the set needs there.
// - at a MIN, the minimums of its row and the rows above no more than 100
//   ("MINIMUMS WOULD ADD UP TO 110.00% - PLEASE RE-ENTER"); the rows below
//   do not count yet, so the field can always be mended;
// - at the last row's MAX, the maximums no less than 100;
// - at TARGET RETURN, none while a TARGET RISK is given;
// - at NEW MONEY, no withdrawal of more than is held, and the client's money
//   no more than 9999999999.99;
// - at a group's MIN, no more than its members' maximums add up to ("GROUP
//   BONDS CANNOT REACH ITS MINIMUM OF 40.00% - PLEASE RE-ENTER"), the
//   minimums of its group and the groups above no more than 100, and with
//   the groups above some portfolio left ("THESE LIMITS LEAVE NO PORTFOLIO
//   - PLEASE RE-ENTER", decided exactly by limits_leave_a_portfolio);
// - at a group's MAX, no less than its members' minimums add up to ("GROUP
//   BONDS CANNOT STAY UNDER ITS MAXIMUM OF 20.00% - PLEASE RE-ENTER"), and
//   some portfolio left with the groups above.
// Groups not yet reached do not count, nor does a field's own group's MAX
// at its MIN: a limit only narrows what is left, so a blank field mends
// every refusal of the set.
Refusal check_field(const SettingsEntries& entries, FieldPlace place);

}  // namespace qv
