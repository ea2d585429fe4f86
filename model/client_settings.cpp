#include "model/client_settings.h"

#include <cmath>

#include "model/decimal_reading.h"
#include "model/plain_number.h"

namespace qv {

ClientSettings settings_for(const ClientSettings& stored, const std::vector<std::string>& names) {
  ClientSettings settings = stored;
  settings.investments.clear();
  for (const std::string& name : names) {
    InvestmentSettings investment;
    investment.name = name;
    for (const InvestmentSettings& kept : stored.investments)
      if (kept.name == name) {
        investment = kept;
        break;
      }
    settings.investments.push_back(investment);
  }
  return settings;
}

long long limit_hundredths(std::string_view text, long long blank) {
  if (blank_text(text)) return blank;
  const double value = plain_decimal_value(text);
  // Limits beyond 0 to 100 are refused; held here so any text converts.
  if (!(value > -1e6 && value < 1e6)) return value < 0 ? -100000000 : 100000000;
  return std::llround(value * 100.0);
}

long long min_hundredths(const InvestmentSettings& investment) { return limit_hundredths(investment.min, 0); }

long long max_hundredths(const InvestmentSettings& investment) { return limit_hundredths(investment.max, 10000); }

}  // namespace qv
