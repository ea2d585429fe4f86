/*
 * Judges one settings field at a time and words the message that refuses it. check_field first
 * runs own_rule, which passes the text to the public check for that field, and only when that
 * takes it does set_rule look at sums and pairs across fields. Figures are compared and summed in
 * whole units, such as cents or hundredths of a percent, so no rounding can tip a limit. Nothing
 * is kept between calls; the fields before the one checked must already have been taken, because
 * the sums count a text that cannot be read as blank.
 */
#include "model/settings_checks.h"

#include "model/exact_decimal.h"
#include "model/plain_number.h"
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
  // A figure beyond range is turned away before units() is asked for, so it never enters a sum.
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

// Shared by HELD and NEW MONEY, which differ only in whether a minus sign is allowed. The order of
// the tests picks the message: a held amount of -5 is refused for its sign before its size is
// looked at. The size limit holds both ways, so a withdrawal is bounded like a deposit.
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
  // Only the trimmed text is measured: " 12.50 " is seven characters as typed but five here, and
  // passes.
  if (without_blanks(text).size() > static_cast<std::size_t>(kTypedFigureLength))
    return "MORE THAN 5 CHARACTERS - PLEASE RE-ENTER";
  if (const char* refusal = typed_figure_refusal(text, kind)) return refusal;
  return std::nullopt;
}

// Any field other than the first three falls to the price, so call this only for an investment's
// own four fields, as own_rule does.
const std::string& field_text(const InvestmentEntries& row, SettingsField field) {
  switch (field) {
    case SettingsField::min: return row.min;
    case SettingsField::max: return row.max;
    case SettingsField::held: return row.held;
    default: return row.price;
  }
}

// The rule of the whole set that the field at `place` completes, if any.
Refusal set_rule(const SettingsEntries& entries, FieldPlace place) {
  const auto& rows = entries.investments;
  switch (place.field) {
    case SettingsField::min: {
      PercentHundredths minimums = 0;
      // Minimums of 40, 35 and 30 give 4000, 7500, then 10500 hundredths, so the third row is
      // refused with 105.00%.
      for (std::size_t k = 0; k <= place.row && k < rows.size(); ++k) minimums += limit_or(rows[k].min, 0);
      if (minimums > kWholePercent) return sum_message("MINIMUMS", minimums);
      return std::nullopt;
    }
    case SettingsField::max: {
      // Until the last row the maximums still to come are unknown, so no sum is judged. A blank
      // MAX counts as 100, so a single blank one is enough to satisfy the rule; 50, 30 and 15 are
      // refused with 95.00%.
      if (place.row + 1 != rows.size()) return std::nullopt;
      PercentHundredths maximums = 0;
      for (const InvestmentEntries& row : rows) maximums += limit_or(row.max, kWholePercent);
      if (maximums < kWholePercent) return sum_message("MAXIMUMS", maximums);
      return std::nullopt;
    }
    case SettingsField::target_return:
      // The test is on the text, not its value, so a target of 0 counts as given.
      if (!blank_text(entries.target_return) && !blank_text(entries.target_risk))
        return "GIVE A TARGET RISK OR A TARGET RETURN, NOT BOTH - PLEASE RE-ENTER";
      return std::nullopt;
    case SettingsField::new_money: {
      Cents held = amount_or_zero(entries.mm_held);
      for (const InvestmentEntries& row : rows) held += amount_or_zero(row.held);
      const Cents added = amount_or_zero(entries.new_money);
      // Taking out exactly what is held is allowed: with 1500.00 held, -1500 passes and -1500.01
      // is refused.
      if (added < 0 && -added > held) return "THE WITHDRAWAL IS MORE THAN IS HELD - PLEASE RE-ENTER";
      // Checked even when NEW MONEY is blank, since the held amounts alone can add up to more than
      // the total allows.
      if (held + added > kMostTotalCents) return "THE TOTAL MAY NOT BE MORE THAN 9999999999.99 - PLEASE RE-ENTER";
      return std::nullopt;
    }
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
    case SettingsField::price: {
      // A row past the end has no text to judge and counts as taken.
      if (place.row >= entries.investments.size()) return std::nullopt;
      const InvestmentEntries& row = entries.investments[place.row];
      const std::string& text = field_text(row, place.field);
      if (place.field == SettingsField::min) return check_limit(text);
      if (place.field == SettingsField::max) return check_max(text, row.min);
      if (place.field == SettingsField::held) return check_held(text);
      return check_price(text);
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
  // Both ends are allowed, so 0 and 100 pass.
  if (figure->compare(0) < 0 || figure->compare(kWholePercent) > 0) return "LIMIT MUST BE 0 TO 100 - PLEASE RE-ENTER";
  if (figure->decimals > kMostSettingsDecimals) return "LIMIT MAY HAVE AT MOST 2 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_max(std::string_view max, std::string_view min) {
  if (Refusal refused = check_limit(max)) return refused;
  // Equal limits pass and fix the weight at one value. A blank MAX stands for 100 and so cannot
  // fall below a MIN that check_limit has taken.
  if (limit_or(max, kWholePercent) < limit_or(min, 0)) return "MAX IS BELOW MIN - PLEASE RE-ENTER";
  return std::nullopt;
}

Refusal check_held(std::string_view text) { return amount_rule(text, false); }

Refusal check_new_money(std::string_view text) { return amount_rule(text, true); }

Refusal check_price(std::string_view text) {
  if (blank_text(text)) return std::nullopt;
  const std::optional<ExactDecimal> figure = price_figure(text);
  if (!figure) return kNotANumber;
  // Unlike an amount, a price of 0 is refused; an investment without a price leaves the field
  // blank.
  if (figure->compare(0) <= 0) return "PRICE MUST BE MORE THAN 0 - PLEASE RE-ENTER";
  if (figure->beyond) return "NUMBER OUT OF RANGE - PLEASE RE-ENTER";
  if (figure->decimals > kMostPriceDecimals) return "PRICE MAY HAVE AT MOST 4 DECIMALS - PLEASE RE-ENTER";
  return std::nullopt;
}

// Zero is taken, and there is no upper limit except the range the figure can be held in.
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

Refusal check_field(const SettingsEntries& entries, FieldPlace place) {
  // The field's own rule must come first: set_rule would count a MIN of "abc" as 0 and let it
  // through.
  if (Refusal refused = own_rule(entries, place)) return refused;
  return set_rule(entries, place);
}

}  // namespace qv
