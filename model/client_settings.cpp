#include "model/client_settings.h"

#include "model/exact_decimal.h"
#include "model/plain_number.h"

namespace qv {

namespace {

// A taken field's figure in its unit; none when blank. The field's rule has
// already held it to no more decimals than the unit has.
std::optional<std::int64_t> exact_or_none(std::string_view text, int places, DigitGroups groups) {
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
  return cents ? exact_text(*cents, kCentsDecimals) : std::string();
}

std::string percent_text(const std::optional<PercentHundredths>& hundredths) {
  return hundredths ? exact_text(*hundredths, kPercentDecimals) : std::string();
}

// Whether the groups of `entries` are the ones its investments name, each
// once in letter order; the place and reason where they are not.
std::optional<std::pair<FieldPlace, std::string>> stray_groups(const SettingsEntries& entries) {
  const std::vector<GroupEntries> named = groups_in_use(entries);
  for (std::size_t q = 0; q < entries.groups.size(); ++q)
    if (q >= named.size() || entries.groups[q].letter != named[q].letter)
      return std::make_pair(FieldPlace{SettingsField::group_name, q}, std::string("A GROUP NO INVESTMENT NAMES"));
  if (entries.groups.size() < named.size()) {
    const std::string letter = named[entries.groups.size()].letter;
    for (std::size_t row = 0; row < entries.investments.size(); ++row)
      if (std::string(1, group_letter(entries.investments[row].group)) == letter)
        return std::make_pair(FieldPlace{SettingsField::group, row}, "GROUP " + letter + " HAS NO LIMITS");
  }
  return std::nullopt;
}

}  // namespace

std::vector<GroupEntries> groups_in_use(const SettingsEntries& entries) {
  std::vector<GroupEntries> groups;
  for (char letter = 'A'; letter < 'A' + kMostGroups; ++letter) {
    bool named = false;
    for (const InvestmentEntries& row : entries.investments) named = named || group_letter(row.group) == letter;
    if (!named) continue;
    GroupEntries group{std::string(1, letter), "", "", ""};
    for (const GroupEntries& kept : entries.groups)
      if (kept.letter == group.letter) {
        group = kept;
        break;
      }
    groups.push_back(std::move(group));
  }
  return groups;
}

SettingsEntries entries_for(const SettingsEntries& stored, const std::vector<std::string>& names) {
  SettingsEntries entries = stored;
  entries.investments.clear();
  for (const std::string& name : names) {
    InvestmentEntries investment;
    investment.name = name;
    for (const InvestmentEntries& kept : stored.investments)
      if (kept.name == name) {
        investment = kept;
        break;
      }
    entries.investments.push_back(investment);
  }
  return entries;
}

SettingsReading read_client_settings(const SettingsEntries& entries) {
  if (const auto stray = stray_groups(entries)) return {std::nullopt, stray->first, stray->second};
  for (const FieldPlace& place : settings_places(entries))
    if (Refusal refused = check_field(entries, place)) return {std::nullopt, place, *refused};

  ClientSettings settings;
  for (const InvestmentEntries& row : entries.investments) {
    InvestmentSettings investment;
    investment.name = row.name;
    investment.min = limit_of(row.min, 0);
    investment.max = limit_of(row.max, kWholePercent);
    investment.held = money_of(row.held);
    investment.price = exact_or_none(row.price, kPriceDecimals, DigitGroups::commas);
    investment.group = group_letter(row.group);
    settings.investments.push_back(std::move(investment));
  }
  for (const GroupEntries& group : entries.groups)
    settings.groups.push_back(
        {group_letter(group.letter), group_name_of(group), limit_of(group.min, 0), limit_of(group.max, kWholePercent)});
  settings.mm_held = money_of(entries.mm_held);
  settings.new_money = money_of(entries.new_money);
  settings.target_risk = exact_or_none(entries.target_risk, kPercentDecimals, DigitGroups::none);
  settings.target_return = exact_or_none(entries.target_return, kPercentDecimals, DigitGroups::none);
  settings.money_market = {std::string(without_blanks(entries.mm_share)), std::string(without_blanks(entries.mm_return))};
  return {std::move(settings), {}, {}};
}

SettingsEntries entries_of(const ClientSettings& settings) {
  SettingsEntries entries;
  for (const InvestmentSettings& investment : settings.investments)
    entries.investments.push_back({investment.name, exact_text(investment.min, kPercentDecimals),
                                   exact_text(investment.max, kPercentDecimals), money_text(investment.held),
                                   investment.price ? shortest_exact_text(*investment.price, kPriceDecimals) : "",
                                   investment.group != 0 ? std::string(1, investment.group) : ""});
  for (const GroupSettings& group : settings.groups)
    entries.groups.push_back({std::string(1, group.letter), group.name, exact_text(group.min, kPercentDecimals),
                              exact_text(group.max, kPercentDecimals)});
  entries.mm_held = money_text(settings.mm_held);
  entries.new_money = money_text(settings.new_money);
  entries.target_risk = percent_text(settings.target_risk);
  entries.target_return = percent_text(settings.target_return);
  entries.mm_share = settings.money_market.share;
  entries.mm_return = settings.money_market.ret;
  return entries;
}

}  // namespace qv
