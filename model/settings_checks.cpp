#include "model/settings_checks.h"

#include <algorithm>
#include <array>

#include "model/exact_decimal.h"
#include "model/plain_number.h"
#include "model/portfolio_room.h"
#include "model/typed_figure.h"

namespace qv {

namespace {

constexpr const char* kNotANumber = "NOT A NUMBER - PLEASE RE-ENTER";

// A figure's text in the unit it is held in: the digits as typed, at the
// decimals of that unit.
std::optional<ExactDecimal> percent_figure(std::string_view text) {
  return read_exact_decimal(text, kPercentDecimals);
}
std::optional<ExactDecimal> money_figure(std::string_view text) {
  return read_exact_decimal(text, kCentsDecimals, DigitGroups::commas);
}
std::optional<ExactDecimal> price_figure(std::string_view text) {
  return read_exact_decimal(text, kPriceDecimals, DigitGroups::commas);
}

// A limit's hundredths, `blank` for a blank field; a text the limit's rule
// refuses counts as blank (only taken fields are summed).
PercentHundredths limit_or(std::string_view text, PercentHundredths blank) {
  const std::optional<ExactDecimal> figure = percent_figure(text);
  if (!figure || figure->beyond) return blank;
  return figure->units();
}

// An amount's cents, 0 for a blank field or one its rule refuses.
Cents amount_or_zero(std::string_view text) {
  const std::optional<ExactDecimal> figure = money_figure(text);
  if (!figure || figure->beyond) return 0;
  return figure->units();
}

std::string sum_message(const char* what, PercentHundredths hundredths) {
  return std::string(what) + " WOULD ADD UP TO " + exact_text(hundredths, kPercentDecimals) + "% - PLEASE RE-ENTER";
}

Refusal amount_rule(std::string_view text, bool may_be_negative) {
  if (blank_text(text)) return std::nullopt;
  const std::optional<ExactDecimal> figure = money_figure(text);
  if (!figure) return kNotANumber;
  if (!may_be_negative && figure->negative) return "AMOUNT MAY NOT BE NEGATIVE - PLEASE RE-ENTER";
  if (figure->compare(kMostAmountCents) > 0 || figure->compare(-kMostAmountCents) < 0)
    return "AMOUNT MAY NOT BE MORE THAN 999999999.99 - PLEASE RE-ENTER";
  if (figure->decimals > kMostSettingsDecimals) return "AMOUNT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

// The blanks around a money-market entry are not kept, so they do not count
// against its field's width.
Refusal typed_rule(std::string_view text, TypedFigure kind) {
  if (without_blanks(text).size() > static_cast<std::size_t>(kTypedFigureLength))
    return "MORE THAN 5 CHARACTERS - PLEASE RE-ENTER";
  if (const char* refusal = typed_figure_refusal(text, kind)) return refusal;
  return std::nullopt;
}

const std::string& field_text(const InvestmentEntries& row, SettingsField field) {
  switch (field) {
    case SettingsField::min: return row.min;
    case SettingsField::max: return row.max;
    case SettingsField::held: return row.held;
    case SettingsField::group: return row.group;
    default: return row.price;
  }
}

// The least and the most its members' own limits let group `g` hold.
struct MemberRange {
  PercentHundredths least = 0;
  PercentHundredths most = 0;
};

MemberRange member_range(const SettingsEntries& entries, const GroupEntries& g) {
  MemberRange range;
  const char letter = group_letter(g.letter);
  for (const InvestmentEntries& row : entries.investments)
    if (letter != 0 && group_letter(row.group) == letter) {
      range.least += limit_or(row.min, 0);
      range.most += limit_or(row.max, kWholePercent);
    }
  return range;
}

std::string group_limit_message(const GroupEntries& g, const char* what, PercentHundredths limit) {
  return group_title(group_name_of(g)) + what + exact_text(limit, kPercentDecimals) + "% - PLEASE RE-ENTER";
}

// Whether some portfolio meets the limits on each weight and those of the
// groups 0..last, the last without its MAX when `last_max` is false.
bool leaves_a_portfolio(const SettingsEntries& entries, std::size_t last, bool last_max) {
  const std::size_t n = entries.investments.size();
  const std::size_t count = std::min<std::size_t>(last + 1, std::min<std::size_t>(entries.groups.size(), kMostGroups));
  std::vector<PercentHundredths> lower(n + 1, 0);
  std::vector<PercentHundredths> upper(n + 1, 0);
  std::vector<int> group(n + 1, 0);
  std::array<PercentHundredths, kMostGroups + 1> group_lower{};
  std::array<PercentHundredths, kMostGroups + 1> group_upper{};
  for (std::size_t q = 0; q < count; ++q) {
    group_lower[q + 1] = limit_or(entries.groups[q].min, 0);
    group_upper[q + 1] = q == last && !last_max ? kWholePercent : limit_or(entries.groups[q].max, kWholePercent);
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const InvestmentEntries& row = entries.investments[i - 1];
    lower[i] = limit_or(row.min, 0);
    upper[i] = limit_or(row.max, kWholePercent);
    const char letter = group_letter(row.group);
    for (std::size_t q = 0; q < count; ++q)
      if (letter != 0 && group_letter(entries.groups[q].letter) == letter) group[i] = static_cast<int>(q + 1);
  }
  const LimitView<PercentHundredths> view{static_cast<int>(n), lower, upper, group, static_cast<int>(count),
                                          group_lower, group_upper};
  return limits_leave_a_portfolio(view, kWholePercent, PercentHundredths{0});
}

// The rules of the set at a group's MIN or MAX.
Refusal group_rule(const SettingsEntries& entries, FieldPlace place) {
  if (place.row >= entries.groups.size()) return std::nullopt;
  const GroupEntries& g = entries.groups[place.row];
  const MemberRange members = member_range(entries, g);
  constexpr const char* kNoPortfolio = "THESE LIMITS LEAVE NO PORTFOLIO - PLEASE RE-ENTER";
  if (place.field == SettingsField::group_min) {
    const PercentHundredths least = limit_or(g.min, 0);
    if (least > members.most) return group_limit_message(g, " CANNOT REACH ITS MINIMUM OF ", least);
    PercentHundredths minimums = 0;
    for (std::size_t q = 0; q <= place.row; ++q) minimums += limit_or(entries.groups[q].min, 0);
    if (minimums > kWholePercent) return sum_message("GROUP MINIMUMS", minimums);
    if (!leaves_a_portfolio(entries, place.row, false)) return kNoPortfolio;
    return std::nullopt;
  }
  const PercentHundredths most = limit_or(g.max, kWholePercent);
  if (most < members.least) return group_limit_message(g, " CANNOT STAY UNDER ITS MAXIMUM OF ", most);
  if (!leaves_a_portfolio(entries, place.row, true)) return kNoPortfolio;
  return std::nullopt;
}

// The rule of the whole set that the field at `place` completes, if any.
Refusal set_rule(const SettingsEntries& entries, FieldPlace place) {
  const auto& rows = entries.investments;
  switch (place.field) {
    case SettingsField::min: {
      PercentHundredths minimums = 0;
      for (std::size_t k = 0; k <= place.row && k < rows.size(); ++k) minimums += limit_or(rows[k].min, 0);
      if (minimums > kWholePercent) return sum_message("MINIMUMS", minimums);
      return std::nullopt;
    }
    case SettingsField::max: {
      if (place.row + 1 != rows.size()) return std::nullopt;
      PercentHundredths maximums = 0;
      for (const InvestmentEntries& row : rows) maximums += limit_or(row.max, kWholePercent);
      if (maximums < kWholePercent) return sum_message("MAXIMUMS", maximums);
      return std::nullopt;
    }
    case SettingsField::target_return:
      if (!blank_text(entries.target_return) && !blank_text(entries.target_risk))
        return "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER";
      return std::nullopt;
    case SettingsField::new_money: {
      Cents held = amount_or_zero(entries.mm_held);
      for (const InvestmentEntries& row : rows) held += amount_or_zero(row.held);
      const Cents added = amount_or_zero(entries.new_money);
      if (added < 0 && -added > held) return "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER";
      if (held + added > kMostTotalCents) return "THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER";
      return std::nullopt;
    }
    case SettingsField::group_min:
    case SettingsField::group_max:
      return group_rule(entries, place);
    default:
      return std::nullopt;
  }
}

// The field's own rule.
Refusal own_rule(const SettingsEntries& entries, FieldPlace place) {
  switch (place.field) {
    case SettingsField::min:
    case SettingsField::max:
    case SettingsField::held:
    case SettingsField::price:
    case SettingsField::group: {
      if (place.row >= entries.investments.size()) return std::nullopt;
      const InvestmentEntries& row = entries.investments[place.row];
      const std::string& text = field_text(row, place.field);
      if (place.field == SettingsField::min) return check_limit(text);
      if (place.field == SettingsField::max) return check_max(text, row.min);
      if (place.field == SettingsField::held) return check_held(text);
      if (place.field == SettingsField::group) return check_group_letter(text);
      return check_price(text);
    }
    case SettingsField::group_name:
    case SettingsField::group_min:
    case SettingsField::group_max: {
      if (place.row >= entries.groups.size()) return std::nullopt;
      const GroupEntries& g = entries.groups[place.row];
      if (place.field == SettingsField::group_name) return check_group_name(g.name);
      if (place.field == SettingsField::group_min) return check_limit(g.min);
      return check_max(g.max, g.min);
    }
    case SettingsField::mm_held: return check_held(entries.mm_held);
    case SettingsField::new_money: return check_new_money(entries.new_money);
    case SettingsField::target_risk: return check_target(entries.target_risk);
    case SettingsField::target_return: return check_target(entries.target_return);
    case SettingsField::mm_share: return check_mm_share(entries.mm_share);
    case SettingsField::mm_return: return check_mm_return(entries.mm_return);
  }
  return std::nullopt;
}

}  // namespace

Refusal check_limit(std::string_view text) {
  if (blank_text(text)) return std::nullopt;
  const std::optional<ExactDecimal> figure = percent_figure(text);
  if (!figure) return kNotANumber;
  if (figure->compare(0) < 0 || figure->compare(kWholePercent) > 0) return "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER";
  if (figure->decimals > kMostSettingsDecimals) return "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_max(std::string_view max, std::string_view min) {
  if (Refusal refused = check_limit(max)) return refused;
  if (limit_or(max, kWholePercent) < limit_or(min, 0)) return "MAX IS BELOW MIN - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_held(std::string_view text) { return amount_rule(text, false); }

Refusal check_new_money(std::string_view text) { return amount_rule(text, true); }

Refusal check_price(std::string_view text) {
  if (blank_text(text)) return std::nullopt;
  const std::optional<ExactDecimal> figure = price_figure(text);
  if (!figure) return kNotANumber;
  if (figure->compare(0) <= 0) return "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER";
  if (figure->beyond) return "NUMBER OUT OF RANGE - PLEASE RE-ENTER";
  if (figure->decimals > kMostPriceDecimals) return "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_target(std::string_view text) {
  if (blank_text(text)) return std::nullopt;
  const std::optional<ExactDecimal> figure = percent_figure(text);
  if (!figure) return kNotANumber;
  if (figure->negative) return "TARGET MAY NOT BE NEGATIVE - PLEASE RE-ENTER";
  if (figure->beyond) return "NUMBER OUT OF RANGE - PLEASE RE-ENTER";
  if (figure->decimals > kMostSettingsDecimals) return "TARGET MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_mm_share(std::string_view text) { return typed_rule(text, TypedFigure::share); }

Refusal check_mm_return(std::string_view text) { return typed_rule(text, TypedFigure::figure); }

Refusal check_group_letter(std::string_view text) {
  if (blank_text(text) || group_letter(text) != 0) return std::nullopt;
  return "GROUP MUST BE A, B, C OR D - PLEASE RE-ENTER";
}

Refusal check_group_name(std::string_view text) {
  const std::string_view name = without_blanks(text);
  for (const char c : name)
    if (c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "A NAME MAY NOT HOLD | - PLEASE RE-ENTER";
  if (name.size() > static_cast<std::size_t>(kGroupNameLength))
    return "A NAME MAY HAVE AT MOST 10 CHARACTERS - PLEASE RE-ENTER";
  return std::nullopt;
}

char group_letter(std::string_view text) {
  const std::string_view letter = without_blanks(text);
  if (letter.size() != 1) return 0;
  const char c = letter[0];
  if (c >= 'A' && c < 'A' + kMostGroups) return c;
  if (c >= 'a' && c < 'a' + kMostGroups) return static_cast<char>(c - 'a' + 'A');
  return 0;
}

std::string default_group_name(char letter) { return std::string("GROUP ") + letter; }

std::string group_name_of(const GroupEntries& group) {
  const std::string_view name = without_blanks(group.name);
  if (name.empty()) return default_group_name(group_letter(group.letter) != 0 ? group_letter(group.letter) : '?');
  return std::string(name);
}

std::string group_title(const std::string& name) {
  return name.rfind("GROUP ", 0) == 0 ? name : "GROUP " + name;
}

std::vector<FieldPlace> settings_places(const SettingsEntries& entries) {
  std::vector<FieldPlace> places;
  for (std::size_t row = 0; row < entries.investments.size(); ++row)
    for (SettingsField field :
         {SettingsField::min, SettingsField::max, SettingsField::held, SettingsField::price, SettingsField::group})
      places.push_back({field, row});
  for (SettingsField field :
       {SettingsField::mm_held, SettingsField::new_money, SettingsField::target_risk, SettingsField::target_return})
    places.push_back({field, 0});
  for (std::size_t row = 0; row < entries.groups.size(); ++row)
    for (SettingsField field : {SettingsField::group_name, SettingsField::group_min, SettingsField::group_max})
      places.push_back({field, row});
  for (SettingsField field : {SettingsField::mm_share, SettingsField::mm_return}) places.push_back({field, 0});
  return places;
}

Refusal check_field(const SettingsEntries& entries, FieldPlace place) {
  if (Refusal refused = own_rule(entries, place)) return refused;
  return set_rule(entries, place);
}

}  // namespace qv
