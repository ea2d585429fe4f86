// The checks of the client settings entries. Each field is checked as it is
// typed; a complete set is checked once more after the last field. Every
// check gives the message that refuses the entry, or no value when it is
// taken. A blank field is taken by every field check.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/client_settings.h"

namespace qv {

using Refusal = std::optional<std::string>;

// The most an amount may be, either way, and the most the client's money
// may add up to, in cents.
inline constexpr long long kMostAmountCents = 99999999999LL;
inline constexpr long long kMostTotalCents = 999999999999LL;
inline constexpr int kMostPriceDecimals = 4;

// MIN or MAX: a number from 0 to 100.
Refusal check_limit(std::string_view text);
// MAX: a limit, and not below its row's MIN (blank MIN is 0, blank MAX 100).
Refusal check_max(std::string_view max, std::string_view min);
// HELD or MONEY MARKET HELD: an amount of 0 or more.
Refusal check_held(std::string_view text);
// NEW MONEY: an amount, negative to withdraw.
Refusal check_new_money(std::string_view text);
// PRICE: more than 0, with at most 4 decimals.
Refusal check_price(std::string_view text);
// TARGET RISK or TARGET RETURN: 0 or more.
Refusal check_target(std::string_view text);

// After the last field, in this order: the minimums add up to no more than
// 100, the maximums to no less; at most one target; a withdrawal no more
// than is held; the client's money no more than 9999999999.99.
Refusal check_complete(const ClientSettings& settings);

// An amount in whole cents (half a cent away from zero); blank is 0.
long long amount_cents(std::string_view text);
// A figure in hundredths as text with two decimals: 12345 is "123.45".
std::string cents_text(long long cents);

}  // namespace qv
