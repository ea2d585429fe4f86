/*
 * Converts a client's settings between typed text and exact whole-number units, in both
 * directions. read_client_settings first holds every field to check_field and only then converts,
 * because the conversion helpers take for granted that text which is not blank can be read.
 * entries_of goes the other way, and entries_for fits stored rows to a given list of investment
 * names while the entries are still text.
 */
#include "model/client_settings.h"

#include "model/exact_decimal.h"
#include "model/plain_number.h"

namespace qv {

namespace {

// A taken field's figure in its unit; none when blank. The field's rule has
// already held it to no more decimals than the unit has.
std::optional<std::int64_t> exact_or_none(std::string_view text, int places, DigitGroups groups) {
  // Blank has to be caught here: the next line uses the result of read_exact_decimal without
  // testing it, so any other text must already have passed check_field. With two places, "12.5"
  // gives 1250 units.
  if (blank_text(text)) return std::nullopt;
  return read_exact_decimal(text, places, groups)->units();
}

PercentHundredths limit_of(std::string_view text, PercentHundredths blank) {
  return exact_or_none(text, kPercentDecimals, DigitGroups::none).value_or(blank);
}

std::optional<Cents> money_of(std::string_view text) {
  return exact_or_none(text, kCentsDecimals, DigitGroups::commas);
}

std::string money_text(const std::optional<Cents>& cents) {
  // The test is whether a figure is present, not its value: a held amount of zero is written as
  // 0.00, and only a missing one gives empty text.
  return cents ? exact_text(*cents, kCentsDecimals) : std::string();
}

std::string percent_text(const std::optional<PercentHundredths>& hundredths) {
  return hundredths ? exact_text(*hundredths, kPercentDecimals) : std::string();
}

// Every field of `entries` in the order of entry.
std::vector<FieldPlace> places_of(const SettingsEntries& entries) {
  // This order decides which refusal is reported when several fields are wrong: each investment's
  // four fields, row by row, then the fields that belong to no investment, whose row is a plain 0.
  std::vector<FieldPlace> places;
  for (std::size_t row = 0; row < entries.investments.size(); ++row)
    for (SettingsField field : {SettingsField::min, SettingsField::max, SettingsField::held, SettingsField::price})
      places.push_back({field, row});
  for (SettingsField field : {SettingsField::mm_held, SettingsField::new_money, SettingsField::target_risk,
                              SettingsField::target_return, SettingsField::mm_share, SettingsField::mm_return})
    places.push_back({field, 0});
  return places;
}

}  // namespace

SettingsEntries entries_for(const SettingsEntries& stored, const std::vector<std::string>& names) {
  // Copying everything first carries over the fields outside the investment rows; only the rows
  // are rebuilt, in the order of `names`. A stored row whose name is not listed is dropped.
  SettingsEntries entries = stored;
  entries.investments.clear();
  for (const std::string& name : names) {
    InvestmentEntries investment;
    investment.name = name;
    for (const InvestmentEntries& kept : stored.investments)
      if (kept.name == name) {
        // The first stored row of that name wins. A name with no stored row keeps the fresh
        // entries, which have only the name set.
        investment = kept;
        break;
      }
    entries.investments.push_back(investment);
  }
  return entries;
}

SettingsReading read_client_settings(const SettingsEntries& entries) {
  // This loop must finish before any figure is converted, since the helpers below do not report
  // bad text.
  for (const FieldPlace& place : places_of(entries))
    if (Refusal refused = check_field(entries, place)) return {std::nullopt, place, *refused};

  ClientSettings settings;
  for (const InvestmentEntries& row : entries.investments) {
    InvestmentSettings investment;
    investment.name = row.name;
    investment.min = limit_of(row.min, 0);
    investment.max = limit_of(row.max, kWholePercent);
    investment.held = money_of(row.held);
    investment.price = exact_or_none(row.price, kPriceDecimals, DigitGroups::commas);
    settings.investments.push_back(std::move(investment));
  }
  settings.mm_held = money_of(entries.mm_held);
  settings.new_money = money_of(entries.new_money);
  settings.target_risk = exact_or_none(entries.target_risk, kPercentDecimals, DigitGroups::none);
  settings.target_return = exact_or_none(entries.target_return, kPercentDecimals, DigitGroups::none);
  // These two stay text, so entries_of can hand them back without formatting.
  settings.money_market = {std::string(without_blanks(entries.mm_share)), std::string(without_blanks(entries.mm_return))};
  return {std::move(settings), {}, {}};
}

SettingsEntries entries_of(const ClientSettings& settings) {
  SettingsEntries entries;
  // The braces fill InvestmentEntries by position, so the five values must follow the order in
  // which its fields are declared.
  for (const InvestmentSettings& investment : settings.investments)
    entries.investments.push_back({investment.name, exact_text(investment.min, kPercentDecimals),
                                   exact_text(investment.max, kPercentDecimals), money_text(investment.held),
                                   investment.price ? shortest_exact_text(*investment.price, kPriceDecimals) : ""});
  entries.mm_held = money_text(settings.mm_held);
  entries.new_money = money_text(settings.new_money);
  entries.target_risk = percent_text(settings.target_risk);
  entries.target_return = percent_text(settings.target_return);
  entries.mm_share = settings.money_market.share;
  entries.mm_return = settings.money_market.ret;
  return entries;
}

}  // namespace qv
