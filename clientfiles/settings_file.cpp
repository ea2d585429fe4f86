#include "clientfiles/settings_file.h"

#include <string_view>
#include <vector>

#include "clientfiles/dos_text.h"
#include "model/decimal_reading.h"
#include "model/limits.h"
#include "model/plain_number.h"
#include "model/settings_checks.h"

namespace qv::clientfiles {

namespace {

constexpr std::string_view kLayout = "1";
constexpr int kFieldsBefore = 2;        // layout and count
constexpr int kFieldsPerInvestment = 5;  // name, min, max, held, price
constexpr int kFieldsAfter = 4;          // mm held, new money, target risk, target return

std::string amount_text(const std::string& typed) {
  return blank_text(typed) ? std::string() : cents_text(amount_cents(typed));
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void add_field(std::string& record, std::string_view text) {
  record.append(text);
  record.push_back('|');
}

// The fields of a record that ends in "|"; no value when it does not.
std::optional<std::vector<std::string_view>> fields_of(std::string_view record) {
  if (record.empty() || record.back() != '|') return std::nullopt;
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (std::size_t bar = record.find('|'); bar != std::string_view::npos; bar = record.find('|', from)) {
    fields.push_back(record.substr(from, bar - from));
    from = bar + 1;
  }
  return fields;
}

SettingsRead refused(std::string reason) { return SettingsRead{std::nullopt, std::move(reason)}; }

// A field's figure refused as the entry would be, named by its place.
std::string field_reason(std::size_t field, const std::string& refusal) {
  return "field " + std::to_string(field + 1) + ": " + refusal;
}

}  // namespace

std::string settings_record(const ClientSettings& settings) {
  std::string record;
  add_field(record, kLayout);
  add_field(record, std::to_string(settings.investments.size()));
  for (const InvestmentSettings& investment : settings.investments) {
    add_field(record, investment.name);
    add_field(record, cents_text(min_hundredths(investment)));
    add_field(record, cents_text(max_hundredths(investment)));
    add_field(record, amount_text(investment.held));
    add_field(record, trimmed(investment.price));
  }
  add_field(record, amount_text(settings.mm_held));
  add_field(record, amount_text(settings.new_money));
  add_field(record, amount_text(settings.target_risk));
  add_field(record, amount_text(settings.target_return));
  return record;
}

SettingsRead parse_settings(const Lines& lines) {
  const auto fields = fields_of(record_line(lines));
  if (!fields || fields->size() < kFieldsBefore) return refused("no settings record");
  const std::vector<std::string_view>& f = *fields;
  if (f[0] != kLayout) return refused("another layout");
  const std::string_view count = f[1];
  if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string_view::npos)
    return refused("a bad count");
  const int n = static_cast<int>(whole_number_value(count));
  if (n < 1 || n > kMaxInvestments) return refused("a count outside 1 to 10");
  const std::size_t expected = kFieldsBefore + kFieldsPerInvestment * static_cast<std::size_t>(n) + kFieldsAfter;
  if (f.size() != expected)
    return refused(std::to_string(f.size()) + " fields where the count makes " + std::to_string(expected));

  ClientSettings settings;
  std::size_t at = kFieldsBefore;
  for (int i = 0; i < n; ++i, at += kFieldsPerInvestment) {
    InvestmentSettings investment;
    investment.name = std::string(f[at]);
    if (blank_text(investment.name) || investment.name.size() > kNameLength)
      return refused(field_reason(at, "a name of 1 to 5 characters"));
    for (const InvestmentSettings& before : settings.investments)
      if (before.name == investment.name) return refused(field_reason(at, "a name given twice"));
    investment.min = std::string(f[at + 1]);
    investment.max = std::string(f[at + 2]);
    investment.held = std::string(f[at + 3]);
    investment.price = std::string(f[at + 4]);
    if (Refusal r = check_limit(investment.min)) return refused(field_reason(at + 1, *r));
    if (Refusal r = check_max(investment.max, investment.min)) return refused(field_reason(at + 2, *r));
    if (Refusal r = check_held(investment.held)) return refused(field_reason(at + 3, *r));
    if (Refusal r = check_price(investment.price)) return refused(field_reason(at + 4, *r));
    settings.investments.push_back(std::move(investment));
  }
  settings.mm_held = std::string(f[at]);
  settings.new_money = std::string(f[at + 1]);
  settings.target_risk = std::string(f[at + 2]);
  settings.target_return = std::string(f[at + 3]);
  if (Refusal r = check_held(settings.mm_held)) return refused(field_reason(at, *r));
  if (Refusal r = check_new_money(settings.new_money)) return refused(field_reason(at + 1, *r));
  if (Refusal r = check_target(settings.target_risk)) return refused(field_reason(at + 2, *r));
  if (Refusal r = check_target(settings.target_return)) return refused(field_reason(at + 3, *r));
  if (Refusal r = check_complete(settings)) return refused(*r);
  return SettingsRead{std::move(settings), {}};
}

SettingsRead read_settings_file(const std::string& path) {
  const FileRead read = read_regular_file(path);
  if (!read.ok()) return refused(read.reason());
  return parse_settings(split_dos_text(read.bytes));
}

}  // namespace qv::clientfiles
