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

// The fields in the order they are entered: each investment's MIN, MAX,
// HELD and PRICE, then the money market held, new money and the two
// targets; then the two money-market entries, which the money-market screen
// gives.
enum class SettingsField { min, max, held, price, mm_held, new_money, target_risk, target_return, mm_share, mm_return };

struct FieldPlace {
  SettingsField field = SettingsField::min;
  std::size_t row = 0;  // the investment, from 0, for its four fields

  bool operator==(const FieldPlace&) const = default;
};

// The refusal of the field at `place` in `entries`, whose fields before it
// have been taken: the field's own rule, then what the set needs there.
// - at a MIN, the minimums of its row and the rows above no more than 100
//   ("MINIMUMS WOULD ADD UP TO 110.00% - PLEASE RE-ENTER"); the rows below
//   do not count yet, so the field can always be mended;
// - at the last row's MAX, the maximums no less than 100;
// - at TARGET RETURN, none while a TARGET RISK is given;
// - at NEW MONEY, no withdrawal of more than is held, and the client's money
//   no more than 9999999999.99.
Refusal check_field(const SettingsEntries& entries, FieldPlace place);

}  // namespace qv
