#include "model/settings_checks.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/decimal_reading.h"
#include "model/plain_number.h"

namespace qv {

namespace {

constexpr long long kWholeHundredths = 10000;  // 100%

constexpr const char* kNotANumber = "NOT A NUMBER - PLEASE RE-ENTER";

double value_of(std::string_view text) { return plain_decimal_value(text); }

// Whether a figure comes to more than the most amount once rounded to cents;
// tested in floating point so a figure of any size is judged without being
// converted to a whole number.
bool beyond_amount(double value) { return !(std::fabs(value) * 100.0 < static_cast<double>(kMostAmountCents) + 0.5); }

std::string sum_message(const char* what, long long hundredths) {
  return std::string(what) + " ADD UP TO " + cents_text(hundredths) + "% - PLEASE RE-ENTER";
}

}  // namespace

std::string cents_text(long long cents) {
  char text[32];
  const long long size = cents < 0 ? -cents : cents;
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", size / 100, size % 100);
  return text;
}

long long amount_cents(std::string_view text) {
  if (blank_text(text)) return 0;
  const double value = value_of(text);
  // Held to one cent beyond the most, so a figure of any size converts.
  if (beyond_amount(value)) return value < 0 ? -kMostAmountCents - 1 : kMostAmountCents + 1;
  return std::llround(value * 100.0);
}

Refusal check_limit(std::string_view text) {
  if (!plain_number_text(text)) return kNotANumber;
  if (blank_text(text)) return std::nullopt;
  const double value = value_of(text);
  if (!(value >= 0.0 && value <= 100.0)) return "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_max(std::string_view max, std::string_view min) {
  if (Refusal refused = check_limit(max)) return refused;
  const long long least = plain_number_text(min) ? limit_hundredths(min, 0) : 0;
  if (limit_hundredths(max, kWholeHundredths) < least) return "MAX IS BELOW MIN - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_held(std::string_view text) {
  if (!plain_number_text(text)) return kNotANumber;
  if (blank_text(text)) return std::nullopt;
  const double value = value_of(text);
  if (value < 0.0) return "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER";
  if (beyond_amount(value)) return "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_new_money(std::string_view text) {
  if (!plain_number_text(text)) return kNotANumber;
  if (blank_text(text)) return std::nullopt;
  if (beyond_amount(value_of(text))) return "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_price(std::string_view text) {
  if (!plain_number_text(text)) return kNotANumber;
  if (blank_text(text)) return std::nullopt;
  if (!(value_of(text) > 0.0)) return "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER";
  if (decimals_of(text) > kMostPriceDecimals) return "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_target(std::string_view text) {
  if (!plain_number_text(text)) return kNotANumber;
  if (blank_text(text)) return std::nullopt;
  if (value_of(text) < 0.0) return "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_complete(const ClientSettings& settings) {
  long long minimums = 0;
  long long maximums = 0;
  long long held = amount_cents(settings.mm_held);
  for (const InvestmentSettings& investment : settings.investments) {
    minimums += min_hundredths(investment);
    maximums += max_hundredths(investment);
    held += amount_cents(investment.held);
  }
  if (minimums > kWholeHundredths) return sum_message("MINIMUMS", minimums);
  if (maximums < kWholeHundredths) return sum_message("MAXIMUMS", maximums);
  if (!blank_text(settings.target_risk) && !blank_text(settings.target_return))
    return "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER";
  const long long added = amount_cents(settings.new_money);
  if (added < 0 && -added > held) return "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER";
  if (held + added > kMostTotalCents) return "THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER";
  return std::nullopt;
}

}  // namespace qv
