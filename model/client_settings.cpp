#include "model/client_settings.h"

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

double min_percent(const InvestmentSettings& investment) {
  return blank_text(investment.min) ? 0.0 : plain_decimal_value(investment.min);
}

double max_percent(const InvestmentSettings& investment) {
  return blank_text(investment.max) ? 100.0 : plain_decimal_value(investment.max);
}

}  // namespace qv
